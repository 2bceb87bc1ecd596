// generate_terrain.cpp -- relief, then light, then colours; the stages of one map.
#include "generator/generate_terrain.h"

#include "generator/fractal_noise.h"
#include "generator/height_field.h"
#include "generator/lighting.h"
#include "generator/surface_colour.h"

namespace generator {

MapImages GenerateTerrain(int32_t width, int32_t height, uint64_t seed, const std::function<bool(const char*)>& stage) {
  const auto proceed = [&](const char* name) { return !stage || stage(name); };
  const FractalNoise noise(seed, width, height);
  if (!proceed("heights")) return {};
  const HeightField field = GenerateHeights(noise, width, height);
  if (!proceed("light")) return {};
  const std::vector<float> light = ComputeLight(field);
  if (!proceed("colours")) return {};
  MapImages images{width, height, std::vector<uint8_t>(field.elevation.size()), ColourMap(field, light, noise)};
  for (std::size_t i = 0; i < field.elevation.size(); ++i) images.heights[i] = HeightByte(field.elevation[i]);
  return images;
}

}  // namespace generator
