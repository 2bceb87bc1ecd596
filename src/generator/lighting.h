// lighting.h -- the light baked into the colour map: sun shading, soft shadows, darker hollows.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/height_field.h"

namespace generator {

// Elevation of the sun above the horizon, in radians. Its heading is the viewer's sun heading.
constexpr float kSunElevation = 0.6f;

// The light is part ambient, part sun; flat open ground in full sun keeps its colour.
constexpr float kAmbient = 0.38f;
constexpr float kDiffuse = 0.62f;

// How many rows below and above them the light of some rows looks at: shadows come from the
// sun's side (toward -y) from as far as the highest peak can cast them.
int32_t LightReachBelow();
constexpr int32_t kLightReachAbove = 12;

// Per pixel of the rows [from, to) of `field` (map order, x fastest), the factor by which the lit
// colour differs from flat open ground in full sun (1). The result depends only on the map, not
// on how it is cut into rows.
std::vector<float> ComputeLight(const ElevationView& field, int32_t from, int32_t to);
inline std::vector<float> ComputeLight(const HeightField& field) { return ComputeLight(field.View(), 0, field.height); }

}  // namespace generator
