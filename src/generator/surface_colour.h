// surface_colour.h -- the colour map: sea, beach, grass, forest, rock and snow, lit by the sun.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/coarse_field.h"
#include "generator/fractal_noise.h"
#include "generator/height_field.h"

namespace generator {

// Materials chosen by height, slope and slowly varying patterns of moisture, rock and snow line.
class SurfaceColours {
 public:
  SurfaceColours(const FractalNoise& noise, int32_t width, int32_t height);

  // Three bytes per pixel, blue green red, of the rows [from, to) of `field` in map order: the
  // material colour under `light` (one factor per pixel of those rows).
  void Paint(const ElevationView& field, int32_t from, int32_t to, const std::vector<float>& light, uint8_t* bgr);

 private:
  int32_t width_;
  CoarseField broad_;
};

}  // namespace generator
