// flip.cpp -- shows the page just written, once per frame.
#include "display/display.h"
#include "platform/window.h"

namespace display {

void Display::Flip() {
  std::lock_guard guard(lock);
  if (alive) {  // a destroyed window has no pages to show
    showPage0 = !showPage0;
    platform::InvalidateRect(window, nullptr);
  }
}

}  // namespace display
