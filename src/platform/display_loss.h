// display_loss.h -- what happens when the window system's connection breaks under the program.
#pragma once

namespace platform {

// Called by WinMain before the render thread starts, on the user-interface thread. `stop` must end
// and join every other thread of the program, so none is cut off in the middle of its work. It is
// called at most once, on the user-interface thread, from within the window system's call that
// failed, and takes no lock a thread it waits for may hold.
void SetDisplayLossHandler(void (*stop)());

// Called by a platform variant on the thread whose call to the window system found the connection
// to `displayName` gone for good. Says so in one line on standard error and ends the process with
// exit code 1, without running exit handlers (the libraries' own would use the lost connection).
// On the user-interface thread the handler runs first, so no other thread is still at work. Any
// other thread, or a second one to arrive, ends the process at once: it cannot wait for itself.
[[noreturn]] void EndAfterDisplayLoss(const char* displayName, bool onUserInterfaceThread);

}  // namespace platform
