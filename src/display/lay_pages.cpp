// lay_pages.cpp -- where the two frame pages lie in their bitmap, and what they show at first.
#include <cstddef>
#include <cstring>

#include "display/display.h"

namespace display {

// page0 is the first half in memory (the lower half of the bottom-up image), page1 the second.
void LayPages(Display& d, uint32_t* bits) {
  const size_t pageWords = static_cast<size_t>(d.width) * static_cast<size_t>(d.height);
  d.page0 = bits;
  d.page1 = bits + pageWords;
  std::memset(d.page0, 0x00, pageWords * sizeof(uint32_t));
  std::memset(d.page1, 0xFF, pageWords * sizeof(uint32_t));
}

}  // namespace display
