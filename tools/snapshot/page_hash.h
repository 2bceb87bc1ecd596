// page_hash.h -- one number per display page, to compare whole flights between builds and runs.
#pragma once

#include <cstdint>

namespace snapshot {

// FNV-1a over the page's width x height words, byte by byte, low byte first.
uint64_t HashPage(const uint32_t* page, int32_t width = 640, int32_t height = 480);

}  // namespace snapshot
