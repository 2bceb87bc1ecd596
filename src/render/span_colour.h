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

// Fog weight 0 to 256: 256 * (depth * kFogScale)^2, 0 below depth 512 and 128 near 5800. Held at
// 256 past depth 8192, beyond every gathered tile, so the blend's weight stays in range. With
// kFogScale 2^-13 every factor but depth * depth is a power of two, so one product in 16.16 gives
// the rounding of the squared scaled depth with two multiplications fewer.
inline int32_t FogWeight(double depth) {
  const double scale16 = 256.0 * 65536.0 * double{terrain::kFogScale} * double{terrain::kFogScale};
  return std::min(FixedFloorScaled(depth * depth * scale16), kFullFog);
}

// The water tint is a per-channel mean rounded down, worked on all three channels at once and
// taken by a mask, not a branch, which would miss at every shore. A span near enough to have no
// fog is blended with weight 0, which leaves its colour.
inline uint32_t SpanColour(terrain::Sample sample, double depth) {
  const uint32_t tinted = (sample & kSkyColour) + (((sample ^ kSkyColour) & 0xFEFEFEu) >> 1);
  const uint32_t water = 0u - static_cast<uint32_t>(sample < kWaterLevel << 24);  // all ones for water
  const uint32_t colour = sample ^ ((sample ^ tinted) & water);  // the height stays in the top byte
  return BlendChannels(colour, kHazeColour, static_cast<uint32_t>(FogWeight(depth)));
}

}  // namespace render
