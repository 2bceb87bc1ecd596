// display_loss.cpp -- the orderly end when the display is gone: threads first, then the exit.
#include "platform/display_loss.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

void (*lossHandler)() = nullptr;  // user-interface thread only

}  // namespace

void SetDisplayLossHandler(void (*stop)()) {
  lossHandler = stop;
}

void EndAfterDisplayLoss(const char* displayName) {
  if (void (*stop)() = lossHandler) {
    lossHandler = nullptr;
    stop();
  }
  std::fprintf(stderr, "The display %s was lost\n", displayName);
  std::exit(1);
}

}  // namespace platform
