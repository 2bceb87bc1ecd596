// span_colour.h -- the colour of a terrain span: the sample's albedo, tinted where it is water
// and faded toward the haze with distance.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/colour_lanes.h"
#include "render/colours.h"
#include "render/fixed_point.h"
#include "terrain/terrain_renderer.h"
#include "terrain/view_constants.h"

namespace render {

inline constexpr uint32_t kWaterLevel = 7;  // samples below this height are water
inline constexpr int32_t kFullFog = 256;
// Below this depth the fog weight is 0 (it reaches 1 at 511.998) and the blend leaves the colour.
inline constexpr double kFoglessDepth = 511.0;

// Fog weight 0 to 256: 256 * (depth * kFogScale)^2, 0 below depth 512 and 128 near 5800. Held at
// 256 past depth 8192, beyond every gathered tile, so the blend's weights stay in range.
inline int32_t FogWeight(double depth) {
  const double scaled = depth * double{terrain::kFogScale};
  return std::min(FixedFloor(256.0 * (scaled * scaled)), kFullFog);
}

// The water tint is a per-channel mean rounded down, worked on all three channels at once.
inline uint32_t SpanColour(terrain::Sample sample, double depth) {
  uint32_t colour = sample & 0xFFFFFFu;
  if ((sample >> 24) < kWaterLevel) {
    colour = (colour & kSkyColour) + (((colour ^ kSkyColour) & 0xFEFEFEu) >> 1);
  }
  if (depth < kFoglessDepth) return colour;
  const uint32_t fog = static_cast<uint32_t>(FogWeight(depth));
  return BlendChannels(colour, static_cast<uint32_t>(kFullFog) - fog, kHazeColour, fog);
}

}  // namespace render
