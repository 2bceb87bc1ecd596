// generate_terrain.h -- from a size and a seed to the two map images.
#pragma once

#include <cstdint>
#include <functional>

#include "generator/map_images.h"

namespace generator {

// `stage` is called as each stage starts ("heights", "light", "colours"); when it returns false
// the work stops there and the result is empty (width and height 0). The sides must be positive
// multiples of 256.
MapImages GenerateTerrain(int32_t width, int32_t height, uint64_t seed,
                          const std::function<bool(const char*)>& stage = {});

}  // namespace generator
