// window.h -- the one window of the program and its message loop. Implemented once per platform
// variant (the SDL window, the Win32 window and the headless one), chosen when linking; the rules
// they share are in window_rules.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "platform/messages.h"

namespace platform {

// The window record lives until the process ends, so a late repaint request from another
// thread never meets freed memory; destroying the window releases everything else.
struct Window;

// Left and top inclusive, right and bottom exclusive, in client pixels from the top-left corner.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Called by the display's CreateDisplayWindow, on the user-interface thread, once at start-up.
// Opens a window of the class `className` titled `title` with a client area of `width` x `height`
// (as GetWindowOptions asks: larger, or in fullscreen, where the variant can), a close and a
// minimise box, still hidden. A variant whose window can be resized shows the client area scaled
// to fit. `proc` receives kWmCreate before this returns, and kWmSize with the window's own pixels
// (which a high-density screen has more of) once they are known and whenever they change. Returns
// null and says why in `error` when no window can be opened.
Window* CreateWindow(const char* className, const char* title, int32_t width, int32_t height, WindowProc proc,
                     std::string& error);

// Called by CreateDisplayWindow right after CreateWindow, on the user-interface thread. Shows the
// window and paints it before returning.
void ShowWindow(Window* window);

// Called by the window procedure on Escape and by DefWindowProc on a close request, on the
// user-interface thread. Sends kWmDestroy to the window procedure, then closes the window. Later
// calls do nothing.
void DestroyWindow(Window* window);

// Called by SetStatusText and the flip, on the render thread or any other. Adds `rect` (the whole
// client area when null) to the part to be painted and makes sure one kWmPaint is pending; many
// requests before the paint give that one paint. Never waits for the paint. A destroyed window
// ignores it.
void InvalidateRect(Window* window, const Rect* rect);

// Called by the display when its pages change size, on the render thread with the display's lock
// held, or any other. From its next paint on, the window's client area is the width x height
// picture, shown scaled to fit as at creation: the variant makes its copy of the picture anew on
// the user-interface thread and paints it whole. False, with nothing changed, for a variant whose
// window shows only the size it opened with.
bool ResizePicture(Window* window, int32_t width, int32_t height);

// Called by tests and tools that steer the program, on any thread. Queues a message for the
// user-interface thread's GetMessage.
void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Called by the window procedure for every message it does not handle itself, on the
// user-interface thread: kWmClose destroys the window, kWmPaint marks it painted, the rest goes to
// the window system's own default (none but Win32 has one). Returns its result, otherwise 0.
intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Called by WinMain's message loop, on the user-interface thread. Waits for the next message.
// Returns false on the quit message, whose exit value is then in `message.wParam`.
bool GetMessage(Message& message);

// Called by WinMain's message loop with each message GetMessage gave. Hands `message` to its
// window's procedure and returns the result; a message for a destroyed window is dropped.
intptr_t DispatchMessage(const Message& message);

// Called by the window procedure at kWmDestroy, on the user-interface thread. The next GetMessage
// returns false with `exitCode`, before any message still queued.
void PostQuitMessage(int exitCode);

// Called by CreateDisplayWindow when no window opens, on the user-interface thread. Tells the
// user about the fatal problem: a modal box where one can be shown, and standard error always.
void ShowMessageBox(const char* caption, const char* text);

// Called by the program for what it answers before any window opens (its help, its version, a
// mistake in its command line), on the thread that runs it. `text` goes to standard output, or to
// standard error when `isError`, where someone reads them; a window program started with neither
// (from the Windows desktop) writes to the console it was started from, or else shows `text` in a
// box titled `caption`.
void TellUser(const char* caption, const std::string& text, bool isError);
// Called by the window procedure on M and Escape, on the user-interface thread. While captured the
// pointer is hidden and held in the window, and its motion arrives as kWmInput rather than
// kWmMouseMove. Returns whether it is captured now: false after a release, and from a variant
// that cannot capture.
bool CaptureMouse(Window* window, bool captured);

// How the display the window is on shows pictures.
struct DisplayTiming {
  double refreshHz = 0.0;  // 0 when the display does not say
  bool vsync = false;      // a present waits for the display's next refresh
};

// Called by the render thread's pacing, on any thread: the timing of the display the window is
// on now.
DisplayTiming GetDisplayTiming(const Window* window);

}  // namespace platform
