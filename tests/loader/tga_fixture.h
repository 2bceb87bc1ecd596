// tga_fixture.h -- small map images for the loader tests, written into a private temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "terrain/terrain_renderer.h"

namespace loader_test {

// A folder of its own under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A picture in map order: row 0 is the bottom row, x grows to the right. `bytesPerPixel` bytes per
// pixel, blue green red for colour.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytesPerPixel = 1;
  std::vector<uint8_t> pixels;

  const uint8_t* At(int32_t x, int32_t y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * bytesPerPixel;
  }
};

// Patterns in which neighbouring rows, columns and channels all differ.
Picture HeightPicture(int32_t width, int32_t height);
Picture AlbedoPicture(int32_t width, int32_t height);

// How a TGA file lays out a picture.
struct TgaLayout {
  uint8_t imageType = 0;      // 0: 3 for one byte per pixel, 2 for three
  uint8_t pixelDepth = 0;     // 0: 8 bits per byte of a pixel
  uint8_t descriptor = 0;     // origin bits 4 (right to left) and 5 (top to bottom)
  std::string id = "";        // image ID field
  uint16_t colourMapLength = 0;  // entries of 3 bytes, declared with colour-map type 1
};

std::vector<uint8_t> EncodeTga(const Picture& picture, const TgaLayout& layout = {});

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Writes height.tga and albedo.tga of the two standard pictures into `dir`.
void WriteStandardPair(const std::filesystem::path& dir, int32_t width, int32_t height);

// What one LoadTerrain call showed: its result, its progress texts and its standard error.
struct Load {
  bool ok = false;
  std::vector<std::string> texts;
  std::string stderrText;
};
Load RunLoad(terrain::TerrainRenderer& r, const std::filesystem::path& dir);

// The level-8 word the renderer holds for map point (x, y).
terrain::Sample SampleAt(const terrain::TerrainRenderer& r, int32_t x, int32_t y);

// Every grid of every level, as words, for comparing two loads; and with 16-bit heights, the same
// samples' heights.
std::vector<terrain::Sample> AllGrids(const terrain::TerrainRenderer& r);
std::vector<uint16_t> AllFineHeights(const terrain::TerrainRenderer& r);

}  // namespace loader_test
