// png_without_decoder_test.cpp -- a build that cannot decode PNG files refuses height.png plainly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/png_reader.h"
#include "terrain/terrain_renderer.h"

namespace terrain {
namespace {

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The decoder is only asked once the header has passed the map's checks, so a PNG header declaring
// a 256 x 256 greyscale picture, in a file long enough to hold it, is all it takes.
TEST(PngWithoutDecoder, HeightPngIsRefusedWithAClearLine) {
  if (image::kCanReadPng) GTEST_SKIP() << "this build decodes PNG files";
  const auto dir = std::filesystem::temp_directory_path() /
                   ("flyover-png-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                              0, 0, 1, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0};
  png.resize(1000, 0);
  Write(dir / "height.png", png);
  std::vector<uint8_t> albedo(18 + 3 * 256 * 256, 0);
  albedo[2] = 2;
  albedo[13] = albedo[15] = 1;  // 256 x 256
  albedo[16] = 24;
  Write(dir / "albedo.tga", albedo);

  TerrainRenderer r;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(r.LoadTerrain(dir));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), r.loadError + "\n");
  EXPECT_EQ(r.loadError, "height.png: this build cannot decode PNG files: use a TGA file instead");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace terrain
