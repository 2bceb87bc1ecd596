// pages.cpp -- the two frame pages: where they lie in their bitmap, which one is on screen, which
// one the next frame is drawn into, and the flip between them. Nothing else knows these rules.
#include <cstddef>
#include <cstring>

#include "display/display.h"
#include "platform/window.h"

namespace display {

// page0 is the first half in memory (the lower half of the bottom-up image), page1 the second.
void LayPages(Display& d, uint32_t* bits) {
  const size_t pageWords = static_cast<size_t>(d.width) * static_cast<size_t>(d.height);
  d.page0 = bits;
  d.page1 = bits + pageWords;
  std::memset(d.page0, 0x00, pageWords * sizeof(uint32_t));
  std::memset(d.page1, 0xFF, pageWords * sizeof(uint32_t));
  d.showPage0 = false;  // the white page first, however the pages were flipped before
}

uint32_t* Display::PageToDraw() {
  if (!alive) return nullptr;  // a destroyed window has no pages to draw into
  return showPage0 ? page1 : page0;
}

const uint32_t* Display::PageOnScreen() const { return showPage0 ? page0 : page1; }

int32_t Display::PageOnScreenTopRow() const { return showPage0 ? height : 0; }

void Display::Flip() {
  std::lock_guard guard(lock);
  if (!alive) return;  // a destroyed window has no pages to show
  showPage0 = !showPage0;
  ++framesFlipped;
  if (window != nullptr) {  // pages in memory have nobody to repaint
    platform::InvalidateRect(window, nullptr);
  } else {
    framesPainted = framesFlipped;
  }
}

bool Display::WaitForPaint(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock guard(lock);
  return painted.wait_until(guard, deadline, [this] { return !alive || framesPainted == framesFlipped; });
}

}  // namespace display
