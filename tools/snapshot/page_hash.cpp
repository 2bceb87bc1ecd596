// page_hash.cpp -- FNV-1a over a page.
#include "tools/snapshot/page_hash.h"

#include "display/memory_display.h"

namespace snapshot {

uint64_t HashPage(const uint32_t* page) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (int32_t i = 0; i < display::kPageWidth * display::kPageHeight; ++i) {
    for (int32_t b = 0; b < 4; ++b) {
      h ^= (page[i] >> (8 * b)) & 0xFF;
      h *= 0x100000001B3ull;
    }
  }
  return h;
}

}  // namespace snapshot
