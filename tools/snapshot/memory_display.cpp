// memory_display.cpp -- the two in-memory pages, filled as window creation fills them.
#include "tools/snapshot/memory_display.h"

#include <algorithm>
#include <cstddef>

namespace snapshot {

MemoryDisplay::MemoryDisplay() {
  constexpr std::size_t kPageWords = std::size_t{kPageWidth} * kPageHeight;
  pages_ = std::make_unique<uint32_t[]>(2 * kPageWords);
  display_.page0 = pages_.get();
  display_.page1 = pages_.get() + kPageWords;
  std::fill(display_.page0, display_.page0 + kPageWords, 0x00000000u);
  std::fill(display_.page1, display_.page1 + kPageWords, 0xFFFFFFFFu);
  display_.width = kPageWidth;
  display_.height = kPageHeight;
  display_.showPage0 = false;
  display_.alive = true;
}

}  // namespace snapshot
