// page_hash.cpp -- FNV-1a over a page.
#include "tools/snapshot/page_hash.h"

#include <cstddef>

namespace snapshot {

// Shifts the bytes out of each word, so the hash does not depend on the machine's byte order:
// 0x00112233 goes in as 33, 22, 11, 00.
uint64_t HashPage(const uint32_t* page, int32_t width, int32_t height) {
  uint64_t h = 0xCBF29CE484222325ull;
  const std::size_t words = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < words; ++i) {
    for (int32_t b = 0; b < 4; ++b) {
      h ^= (page[i] >> (8 * b)) & 0xFF;
      h *= 0x100000001B3ull;
    }
  }
  return h;
}

}  // namespace snapshot
