// memory_display.h -- a Display whose two pages live in memory, for drawing without a window: the
// snapshot tool, the frame tests and the benchmarks.
#pragma once

#include <cstdint>
#include <memory>

#include "display/display.h"
#include "display/page_size.h"

namespace display {

// As a freshly created window leaves it: alive, page0 black, page1 white and on screen, pages of
// width x height (the classic page's size unless given). It has no window, so its Flip only swaps
// the pages.
class MemoryDisplay {
 public:
  explicit MemoryDisplay(int32_t width = kClassicPageWidth, int32_t height = kClassicPageHeight);
  MemoryDisplay(const MemoryDisplay&) = delete;
  MemoryDisplay& operator=(const MemoryDisplay&) = delete;

  Display& Get() { return display_; }

 private:
  std::unique_ptr<uint32_t[]> pages_;  // page0 then page1, as one bitmap holds them
  Display display_;
};

}  // namespace display
