// memory_display.cpp -- the two in-memory pages, laid out as window creation lays them.
#include "display/memory_display.h"

#include <cstddef>

namespace display {

MemoryDisplay::MemoryDisplay(int32_t width, int32_t height) {
  display_.width = width;
  display_.height = height;
  pages_ = std::make_unique<uint32_t[]>(2 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  LayPages(display_, pages_.get());
  display_.alive = true;
}

}  // namespace display
