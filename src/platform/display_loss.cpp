// display_loss.cpp -- the end of the program when the display is gone: one report, then either
// the orderly exit or, from a thread that cannot have the others stopped, the immediate one.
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

void EndAfterDisplayLoss(const char* displayName, bool onUserInterfaceThread, void (*destroyWindow)()) {
  if (ending.exchange(true)) {
    std::_Exit(1);  // another thread has said so and is ending the process
  }
  std::fprintf(stderr, "The display %s was lost\n", displayName);
  if (!onUserInterfaceThread) {
    std::_Exit(1);
  }
  destroyWindow();
  if (lossHandler != nullptr) {
    lossHandler();
  }
  std::exit(1);
}

}  // namespace platform
