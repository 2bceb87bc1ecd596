// pointer_input.h -- the mouse on the Win32 window: its messages in the page's pixels, and the
// pointer captured for looking, whose motion comes from the mouse itself (raw input).
#pragma once

#include "platform/win32/win32_window.h"

namespace platform {

// WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP, handed to the program with the point in page
// pixels. A drag started in the window is followed outside it until the button is let go.
LRESULT RoutePointer(Window* window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_INPUT: while the pointer is captured, the mouse's own motion, scaled to page pixels as the
// picture is, goes to the program as kWmInput.
LRESULT RouteRawInput(Window* window, WPARAM wParam, LPARAM lParam);

// WM_SETCURSOR: true when the cursor is to be hidden (captured, over the client area).
bool HidesCursor(const Window* window, LPARAM lParam);

// The captured pointer stays within the client area while the window is active; called again as
// the window moves, changes size or is activated.
void ConfinePointer(const Window* window);

}  // namespace platform
