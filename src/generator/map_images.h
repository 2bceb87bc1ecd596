// map_images.h -- a terrain in memory: the height map and the colour map of one size.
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

}  // namespace generator
