// lighting.h -- the light baked into the colour map: sun shading, soft shadows, darker hollows.
#pragma once

#include <vector>

#include "generator/height_field.h"

namespace generator {

// Elevation of the sun above the horizon, in radians. Its heading is the viewer's sun heading.
constexpr float kSunElevation = 0.6f;

// The light is part ambient, part sun; flat open ground in full sun keeps its colour.
constexpr float kAmbient = 0.38f;
constexpr float kDiffuse = 0.62f;

// Per pixel, the factor by which the lit colour differs from flat open ground in full sun (1).
std::vector<float> ComputeLight(const HeightField& field);

}  // namespace generator
