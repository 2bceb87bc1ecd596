// height_field.h -- the generated landscape's elevation: hills, ridged mountains, valleys and seas.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/fractal_noise.h"

namespace generator {

// The viewer draws heights below 7 as water.
constexpr float kWaterLevel = 7.0f;
// The water surface: every sea pixel is stored at this height, so the sea lies flat.
constexpr float kSeaSurface = 6.0f;

// Elevation per pixel in map order (row 0 at the bottom, x to the right), in height units. Land
// is within [7, 255]; below 7 is the sea bed, down to about -60, under the flat surface.
struct HeightField {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<float> elevation;

  float At(int32_t x, int32_t y) const {  // wraps like the viewer's endless map
    x = (x % width + width) % width;
    y = (y % height + height) % height;
    return elevation[static_cast<std::size_t>(y) * width + x];
  }
  // What the viewer sees: the land, or the water surface above the sea bed.
  float SurfaceAt(int32_t x, int32_t y) const {
    const float e = At(x, y);
    return e < kWaterLevel ? kSeaSurface : e;
  }
};

// About this share of the map lies under the sea.
constexpr double kSeaShare = 0.3;

HeightField GenerateHeights(const FractalNoise& noise, int32_t width, int32_t height);

// The stored height byte of one elevation.
uint8_t HeightByte(float elevation);

}  // namespace generator
