// window_view.h -- how the Win32 window shows the page at any size, windowed or fullscreen, and
// which keys are the window's own rather than the program's.
#pragma once

#include "platform/win32/win32_window.h"

namespace platform {

// A resizable window with a close, a minimise and a maximise box.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

// Draws `shown` into the window's device context `target`, scaled to fit with its aspect kept
// and black bars on the rest: nearest pixels at whole factors, filtered at any other.
void PresentPicture(Window* window, HDC target);

// Borderless fullscreen on the window's monitor, or back to the window it was before.
void ToggleFullscreen(Window* window);

// Where the picture lies in the window's client area now: fitted, its aspect kept.
Rect PictureInWindow(const Window* window);

// A point of the window's client area, (x, y), as a point of the page it shows (PackPoint): the
// program knows only the page's pixels.
intptr_t PagePointOf(const Window* window, int32_t x, int32_t y);

// At the start of a paint: a picture size ResizePicture asked for is made, `shown` anew at that
// size and wholly to be painted. When there is no memory for it, standard error says so and the
// window keeps its picture.
void ApplyPictureSize(Window* window);

// Every key message of the window (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR).
// F11 and Alt+Enter toggle fullscreen and F12 saves the picture on screen, each once per press.
// Presses with Alt, and F10, are the window system's: Alt+F4 closes and Alt+Space opens the
// system menu, the rest do nothing, so that neither Alt alone nor F10 takes the keys away into
// the menu. Every other press goes to the program's procedure, and so does every other release,
// as kWmKeyUp, so that a key let go while Alt is down does not stay held. Returns the result.
LRESULT RouteKey(Window* window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
