// display_wnd_proc.h -- the window procedure of the display window.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace display {

// User-interface thread, for every message of the display window. Handles create, destroy,
// activate, paint, the keys (F9 among them), the pointer, the wheel and the game controller, and
// notes the window's size (which the pages follow when asked to) and visibility; passes the rest on
// to the platform's default.
intptr_t DisplayWndProc(platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace display
