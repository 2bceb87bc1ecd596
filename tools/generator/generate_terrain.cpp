// generate_terrain.cpp -- relief, then light, then colours; the stages of one map.
#include "generate_terrain.h"

#include "fractal_noise.h"
#include "height_field.h"
#include "lighting.h"
#include "surface_colour.h"
#include "tga_writer.h"

namespace generator {

// Runs the stages in the order their inputs require: heights from noise, light from heights,
// colours from all three. WriteMapImages then saves the result as two TGA files.
MapImages GenerateTerrain(int32_t width, int32_t height, uint64_t seed, const std::function<void(const char*)>& stage) {
  const auto report = [&](const char* name) {
    if (stage) stage(name);
  };
  const FractalNoise noise(seed, width, height);
  report("heights");
  const HeightField field = GenerateHeights(noise, width, height);
  report("light");
  const std::vector<float> light = ComputeLight(field);
  report("colours");
  MapImages images{width, height, std::vector<uint8_t>(field.elevation.size()), ColourMap(field, light, noise)};
  // Light and colours use the full-precision elevations; reduction to bytes happens only here, for
  // the image.
  for (std::size_t i = 0; i < field.elevation.size(); ++i) images.heights[i] = HeightByte(field.elevation[i]);
  return images;
}

bool WriteMapImages(const MapImages& images, const std::filesystem::path& directory, std::string& error) {
  std::error_code ec;
  // The error_code overload reports failure without throwing, and an existing folder is not an
  // error.
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error = "cannot create " + directory.string() + " (" + ec.message() + ")";
    return false;
  }
  // The colour image is written only if the height image succeeded; if the second write fails,
  // height.tga stays on disk.
  return WriteTga(directory / "height.tga", images.width, images.height, false, images.heights.data(), error) &&
         WriteTga(directory / "albedo.tga", images.width, images.height, true, images.bgr.data(), error);
}

}  // namespace generator
