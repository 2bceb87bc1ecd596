// set_status_text.cpp -- the texts drawn over the picture, set from any thread.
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

void Display::SetOverlayText(const std::string& text) {
  std::lock_guard guard(lock);
  if (overlayText == text) return;
  overlayText = text;
  if (window != nullptr) {
    platform::InvalidateRect(window, nullptr);
  }
}

}  // namespace display
