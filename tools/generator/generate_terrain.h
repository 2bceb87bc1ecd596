// generate_terrain.h -- from a size and a seed to the two map images, and onto disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace generator {

// Both images in map order, bottom row first.
struct MapImages {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> heights;  // one byte per pixel
  std::vector<uint8_t> bgr;      // three bytes per pixel, blue green red
};

// `stage` is called as each stage starts ("heights", "light", "colours"). The sides must be
// positive multiples of 256.
MapImages GenerateTerrain(int32_t width, int32_t height, uint64_t seed,
                          const std::function<void(const char*)>& stage = {});

// Writes `directory`/height.tga and albedo.tga, making the folder if needed.
bool WriteMapImages(const MapImages& images, const std::filesystem::path& directory, std::string& error);

}  // namespace generator
