// display_wnd_proc.h -- the window procedure of the display window.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace display {

// User-interface thread, for every message of the display window. Handles create, destroy, size,
// activate, paint, key-down and key-up; passes the rest on to the platform's default.
intptr_t DisplayWndProc(platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace display
