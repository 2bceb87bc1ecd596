// whole_pyramid_test.cpp -- a load gives, word for word, the pyramid taken straight from the pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "tga_fixture.h"
#include "terrain/tile_pyramid.h"

namespace loader_test {
namespace {

using terrain::GridSide;
using terrain::kLevelCount;
using terrain::Sample;

// Every grid of every level in AllGrids' order, each sample read from the pictures at the pixel it
// stands for: level-8 spacing 2^(8 - L), clamped to the tile's own last column and row.
std::vector<Sample> StraightforwardGrids(const Picture& height, const Picture& albedo) {
  std::vector<Sample> words;
  const int32_t tilesX = height.width / 256;
  const int32_t tilesY = height.height / 256;
  for (int level = 0; level < kLevelCount; ++level) {
    const int32_t spacing = 1 << (kLevelCount - 1 - level);
    for (int32_t t = 0; t < tilesX * tilesY; ++t) {
      for (int32_t j = 0; j < GridSide(level); ++j) {
        for (int32_t i = 0; i < GridSide(level); ++i) {
          const int32_t x = 256 * (t % tilesX) + std::min(i * spacing, 255);
          const int32_t y = 256 * (t / tilesX) + std::min(j * spacing, 255);
          const uint8_t* bgr = albedo.At(x, y);
          words.push_back(Sample{*height.At(x, y)} << 24 | Sample{bgr[2]} << 16 | Sample{bgr[1]} << 8 | bgr[0]);
        }
      }
    }
  }
  return words;
}

struct LayoutCase {
  const char* what;
  TgaLayout height;
  TgaLayout albedo;
};

// Enough tiles and rows that the load shares them out over its threads, in every stored order.
TEST(WholePyramid, EveryLayoutLoadsTheStraightforwardPyramid) {
  const Picture height = HeightPicture(1024, 768);
  const Picture albedo = AlbedoPicture(1024, 768);
  const std::vector<Sample> expected = StraightforwardGrids(height, albedo);
  const LayoutCase cases[] = {
      {"both bottom-left", {}, {}},
      {"height right to left, albedo top first", {.descriptor = 0x10}, {.descriptor = 0x20}},
      {"both top-right, with IDs", {.descriptor = 0x30, .id = "id"}, {.descriptor = 0x30, .id = std::string(200, 'x')}},
      {"colour maps before the pixels", {.colourMapLength = 17}, {.descriptor = 0x10, .colourMapLength = 300}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBytes(dir.Path() / "height.tga", EncodeTga(height, c.height));
    WriteBytes(dir.Path() / "albedo.tga", EncodeTga(albedo, c.albedo));
    terrain::TerrainRenderer r;
    ASSERT_TRUE(r.LoadTerrain(dir.Path())) << r.loadError;
    const std::vector<Sample> loaded = AllGrids(r);
    ASSERT_EQ(loaded.size(), expected.size());
    const auto mismatch = std::mismatch(loaded.begin(), loaded.end(), expected.begin());
    EXPECT_TRUE(mismatch.first == loaded.end()) << "first difference at word " << (mismatch.first - loaded.begin());
  }
}

}  // namespace
}  // namespace loader_test
