// window_options.cpp -- the options of the next window, kept until it is created.
#include "platform/window_options.h"

namespace platform {
namespace {

WindowOptions requested;  // user-interface thread only

}  // namespace

void SetWindowOptions(const WindowOptions& options) {
  requested = options;
}

const WindowOptions& GetWindowOptions() {
  return requested;
}

}  // namespace platform
