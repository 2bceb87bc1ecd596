// surface_colour.h -- the colour map: sea, beach, grass, forest, rock and snow, lit by the sun.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/fractal_noise.h"
#include "generator/height_field.h"

namespace generator {

// Three bytes per pixel, blue green red, in map order: the material colour under `light`.
std::vector<uint8_t> ColourMap(const HeightField& field, const std::vector<float>& light,
                               const FractalNoise& noise);

}  // namespace generator
