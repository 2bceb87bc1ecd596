// minimised.cpp -- a minimised window shows nothing, so the render thread draws nothing for it.
#include "display/display.h"

namespace display {

void Display::SetMinimised(bool isMinimised) {
  std::lock_guard guard(lock);
  minimised = isMinimised;
  shownAgain.notify_all();
}

void Display::WaitWhileMinimised(const std::atomic<bool>& stop) {
  std::unique_lock guard(lock);
  shownAgain.wait(guard, [&] { return !minimised || !alive || stop.load(); });
}

void Display::StopWaiting() {
  std::lock_guard guard(lock);  // a waiter between its test and its wait still hears this
  shownAgain.notify_all();
}

}  // namespace display
