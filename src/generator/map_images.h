// map_images.h -- a terrain in memory: the height map and the colour map of one size, whole or a
// band of rows at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace generator {

// Both images in map order, bottom row first.
struct MapImages {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> heights;  // one byte per pixel
  std::vector<uint8_t> bgr;      // three bytes per pixel, blue green red
};

// The rows [firstRow, firstRow + rows) of both images, in map order, for maps too large to hold.
struct MapBand {
  int32_t firstRow = 0;
  int32_t rows = 0;
  std::vector<uint16_t> heights;  // an 8-bit map's bytes, or a 16-bit map's values (32 per height unit)
  std::vector<uint8_t> bgr;       // three bytes per pixel, blue green red
};

}  // namespace generator
