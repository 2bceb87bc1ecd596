// stored_order_test.cpp -- every row and pixel order, an image ID and a colour map give one pyramid.
#include <gtest/gtest.h>

#include "tga_fixture.h"

namespace loader_test {
namespace {

using terrain::TerrainRenderer;

// Loads the standard 512 x 256 pictures written with the given layouts; not square, so a swap of
// rows and columns shows.
std::vector<terrain::Sample> LoadGrids(const TgaLayout& heightLayout, const TgaLayout& albedoLayout) {
  TempDir dir;
  WriteBytes(dir.Path() / "height.tga", EncodeTga(HeightPicture(512, 256), heightLayout));
  WriteBytes(dir.Path() / "albedo.tga", EncodeTga(AlbedoPicture(512, 256), albedoLayout));
  TerrainRenderer r;
  if (!r.LoadTerrain(dir.Path())) {
    ADD_FAILURE() << r.loadError;
    return {};
  }
  return AllGrids(r);
}

TEST(StoredOrder, BottomLeftPictureLandsWithRowZeroAtTheBottom) {
  TempDir dir;
  WriteStandardPair(dir.Path(), 512, 256);
  TerrainRenderer r;
  ASSERT_TRUE(r.LoadTerrain(dir.Path())) << r.loadError;
  const Picture height = HeightPicture(512, 256);
  const Picture albedo = AlbedoPicture(512, 256);
  for (auto [x, y] : {std::pair{0, 0}, {511, 0}, {0, 255}, {300, 17}, {511, 255}}) {
    const uint8_t* bgr = albedo.At(x, y);
    EXPECT_EQ(SampleAt(r, x, y), uint32_t{*height.At(x, y)} << 24 | uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0]);
  }
}

TEST(StoredOrder, EveryOriginGivesTheSamePyramid) {
  const std::vector<terrain::Sample> reference = LoadGrids({}, {});
  ASSERT_FALSE(reference.empty());
  for (uint8_t descriptor : {0x10, 0x20, 0x30}) {
    SCOPED_TRACE(testing::Message() << "descriptor 0x" << std::hex << int{descriptor});
    // One file turned over, then both: height and colour must still line up.
    EXPECT_EQ(LoadGrids({.descriptor = descriptor}, {}), reference);
    EXPECT_EQ(LoadGrids({}, {.descriptor = descriptor}), reference);
    EXPECT_EQ(LoadGrids({.descriptor = descriptor}, {.descriptor = descriptor}), reference);
  }
}

TEST(StoredOrder, ImageIdAndColourMapAreSkipped) {
  const std::vector<terrain::Sample> reference = LoadGrids({}, {});
  EXPECT_EQ(LoadGrids({.id = "hello"}, {.id = std::string(255, 'i'), .colourMapLength = 4}), reference);
  EXPECT_EQ(LoadGrids({.colourMapLength = 300}, {.descriptor = 0x20, .id = "id"}), reference);
}

}  // namespace
}  // namespace loader_test
