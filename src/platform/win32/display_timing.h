// display_timing.h -- what the pacing asks of the display the Win32 window is on.
#pragma once

#include "platform/win32/win32_window.h"

namespace platform {

// At creation and whenever the window moves or the displays change, on the user-interface
// thread: the refresh rate of the monitor the window is on now.
void ReadDisplayTiming(Window* window);

}  // namespace platform
