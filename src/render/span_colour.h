// span_colour.h -- the colour of a terrain span: the sample's albedo, tinted where it is water
// and faded toward the haze with distance.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/colours.h"
#include "render/fixed_point.h"
#include "terrain/terrain_renderer.h"
#include "terrain/view_constants.h"

namespace render {

inline constexpr uint32_t kWaterLevel = 7;  // samples below this height are water
inline constexpr int32_t kFullFog = 256;

// Fog weight 0 to 256: 256 * (depth * kFogScale)^2, 0 below depth 512 and 128 near 5800. Held at
// 256 past depth 8192, beyond every gathered tile, so the blend's weights stay in range.
inline int32_t FogWeight(double depth) {
  const double scaled = depth * double{terrain::kFogScale};
  return std::min(FixedFloor(256.0 * (scaled * scaled)), kFullFog);
}

inline uint32_t SpanColour(terrain::Sample sample, double depth) {
  const bool water = (sample >> 24) < kWaterLevel;
  const int32_t fog = FogWeight(depth);
  uint32_t colour = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t channel = (sample >> shift) & 0xFFu;
    if (water) channel = (channel + ((kSkyColour >> shift) & 0xFFu)) >> 1;
    const uint32_t haze = (kHazeColour >> shift) & 0xFFu;
    channel = (channel * static_cast<uint32_t>(kFullFog - fog) + haze * static_cast<uint32_t>(fog)) >> 8;
    colour |= channel << shift;
  }
  return colour;
}

}  // namespace render
