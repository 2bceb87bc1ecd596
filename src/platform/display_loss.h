// display_loss.h -- what happens when the window system's connection breaks under the program.
#pragma once

namespace platform {

// Called by WinMain before the render thread starts, on the user-interface thread. `stop` must end
// and join every thread that might still use what the exit handlers destroy; it is called at most
// once, on the user-interface thread, with no lock of the program held, after the window procedure
// has had kWmDestroy.
void SetDisplayLossHandler(void (*stop)());

// Called by a platform variant on the thread whose call to the window system found the connection
// to `displayName` gone for good. Says so in one line on standard error and ends the process with
// exit code 1. On the user-interface thread (`destroyWindow` then sends kWmDestroy) the other
// threads are stopped first and the exit handlers run. Any other thread, or a second one to arrive,
// ends the process at once: it cannot wait for itself, and exit handlers run from there could free
// what the user-interface thread still uses.
[[noreturn]] void EndAfterDisplayLoss(const char* displayName, bool onUserInterfaceThread, void (*destroyWindow)());

}  // namespace platform
