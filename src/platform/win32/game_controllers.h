// game_controllers.h -- XInput's controllers, read on a timer while the window is active, their
// changes handed to the program as kWmGamepad.
#pragma once

#include "platform/win32/win32_window.h"

namespace platform {

// The timer's id, and how often it reads the controllers.
constexpr UINT_PTR kGamepadTimer = 1;
constexpr UINT kGamepadPeriodMs = 8;

// WM_ACTIVATE: read while active; on the way out every control held goes back to rest, as a
// window without the keyboard hears no controller.
void SetGamepadsActive(Window* window, bool active);

// WM_TIMER of kGamepadTimer.
void ReadGamepads(Window* window);

}  // namespace platform
