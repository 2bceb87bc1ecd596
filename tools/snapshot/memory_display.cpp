// memory_display.cpp -- the two in-memory pages, laid out as window creation lays them.
#include "tools/snapshot/memory_display.h"

#include <cstddef>

namespace snapshot {

MemoryDisplay::MemoryDisplay() {
  display_.width = kPageWidth;
  display_.height = kPageHeight;
  pages_ = std::make_unique<uint32_t[]>(2 * std::size_t{kPageWidth} * kPageHeight);
  display::LayPages(display_, pages_.get());
  display_.showPage0 = false;
  display_.alive = true;
}

}  // namespace snapshot
