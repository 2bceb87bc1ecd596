// set_status_text.cpp -- the text drawn over the picture, set from any thread.
#include "display/display.h"
#include "platform/window.h"

namespace display {

void Display::SetStatusText(const char* text) {
  std::lock_guard guard(lock);
  statusText = text != nullptr ? text : "";
  if (window != nullptr) {
    platform::InvalidateRect(window, nullptr);  // does not wait for the paint
  }
}

}  // namespace display
