// memory_display.cpp -- the two in-memory pages, laid out as window creation lays them.
#include "display/memory_display.h"

#include <cstddef>

namespace display {

MemoryDisplay::MemoryDisplay() {
  display_.width = kPageWidth;
  display_.height = kPageHeight;
  pages_ = std::make_unique<uint32_t[]>(2 * std::size_t{kPageWidth} * kPageHeight);
  LayPages(display_, pages_.get());
  display_.alive = true;
}

}  // namespace display
