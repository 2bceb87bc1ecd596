// display_loss.h -- what happens when the window system's connection breaks under the program.
#pragma once

namespace platform {

// Called by WinMain before the render thread starts, on the user-interface thread. `stop` must end
// and join every thread that might still use what the exit handlers destroy; it is called at most
// once, on the user-interface thread, with no lock of the program held, after the window procedure
// has had kWmDestroy.
void SetDisplayLossHandler(void (*stop)());

// Called by a platform variant when its connection to the display `displayName` is gone for good,
// on the user-interface thread, with no lock of the program held. Runs the handler, says so in one
// line on standard error and ends the process with exit code 1.
[[noreturn]] void EndAfterDisplayLoss(const char* displayName);

}  // namespace platform
