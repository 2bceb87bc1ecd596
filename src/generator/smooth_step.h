// smooth_step.h -- the soft threshold with which the generator blends between shapes and materials.
#pragma once

#include <algorithm>

namespace generator {

// 0 below edge0, 1 above edge1, and a smooth S-curve between.
inline float SmoothStep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace generator
