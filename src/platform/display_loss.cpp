// display_loss.cpp -- the end of the program when the display is gone: one report, the other
// threads stopped where the thread that found it can stop them, then the exit.
#include "platform/display_loss.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

void (*lossHandler)() = nullptr;  // user-interface thread only
std::atomic<bool> ending{false};

}  // namespace

void SetDisplayLossHandler(void (*stop)()) {
  lossHandler = stop;
}

void EndAfterDisplayLoss(const char* displayName, bool onUserInterfaceThread) {
  if (ending.exchange(true)) {
    std::_Exit(1);  // another thread has said so and is ending the process
  }
  std::fprintf(stderr, "The display %s was lost\n", displayName);
  if (onUserInterfaceThread && lossHandler != nullptr) {
    lossHandler();
  }
  // No exit handlers: the graphics libraries' own would talk to a connection that is gone.
  std::_Exit(1);
}

}  // namespace platform
