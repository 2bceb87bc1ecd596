// window.h -- the one window of the program and its message loop. Implemented once per platform
// variant (the SDL window and the headless one), chosen when linking.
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

// User-interface thread, once at start-up. Opens a window titled `title` with a fixed client area
// of `width` x `height`, a close and a minimise box, still hidden. `proc` receives kWmCreate before
// this returns. Returns null and says why in `error` when no window can be opened.
Window* CreateWindow(const char* title, int32_t width, int32_t height, WindowProc proc,
                     std::string& error);

// User-interface thread, after CreateWindow. Shows the window and paints it before returning.
void ShowWindow(Window* window);

// User-interface thread. Sends kWmDestroy to the window procedure, then closes the window.
// Later calls do nothing.
void DestroyWindow(Window* window);

// Any thread. Adds `rect` (the whole client area when null) to the part to be painted and makes
// sure one kWmPaint is pending; many requests before the paint give that one paint. A destroyed
// window ignores it.
void InvalidateRect(Window* window, const Rect* rect);

// Any thread. Queues a message for the user-interface thread's GetMessage.
void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Window procedure, for every message it does not handle itself: kWmClose destroys the window,
// the rest is ignored. Returns 0.
intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// User-interface thread. Waits for the next message. Returns false on the quit message, whose
// exit value is then in `message.wParam`.
bool GetMessage(Message& message);

// User-interface thread. Hands `message` to its window's procedure and returns the result.
intptr_t DispatchMessage(const Message& message);

// User-interface thread, from the window procedure. The next GetMessage returns false with
// `exitCode`.
void PostQuitMessage(int exitCode);

// User-interface thread. Tells the user about a fatal problem: a modal box where one can be
// shown, and standard error always.
void ShowMessageBox(const char* caption, const char* text);

}  // namespace platform
