// png_map_test.cpp -- height.png and albedo.png: the same pyramid as the TGA pair, 16-bit heights,
// which file wins, the size bound and the stop request (load_terrain_test.cpp has the rejections).
#include <gtest/gtest.h>

#include <png.h>

#include <string>
#include <vector>

#include "image/png_reader.h"
#include "png_fixture.h"
#include "terrain/tile_pyramid.h"

namespace loader_test {
namespace {

using terrain::TerrainRenderer;

std::vector<terrain::Sample> LoadedGrids(const std::filesystem::path& dir) {
  TerrainRenderer r;
  const Load load = RunLoad(r, dir);
  if (!load.ok) {
    ADD_FAILURE() << r.loadError;
    return {};
  }
  EXPECT_EQ(load.stderrText, "");
  return AllGrids(r);
}

// Not square, so a swap of rows and columns shows; a PNG stores its top row first, the map
// starts at the bottom.
constexpr int32_t kWidth = 512;
constexpr int32_t kHeight = 256;

TEST(PngMap, EveryMixOfPngAndTgaLoadsTheTgaPairsPyramid) {
  const Picture height = HeightPicture(kWidth, kHeight);
  const Picture albedo = AlbedoPicture(kWidth, kHeight);
  TempDir tga;
  WriteStandardPair(tga.Path(), kWidth, kHeight);
  const std::vector<terrain::Sample> expected = LoadedGrids(tga.Path());

  struct Mix {
    const char* what;
    std::vector<uint8_t> heightFile;
    const char* heightName;
    std::vector<uint8_t> albedoFile;
    const char* albedoName;
  };
  const Mix mixes[] = {
      {"8-bit height.png", EncodePng(height), "height.png", EncodeTga(albedo), "albedo.tga"},
      {"albedo.png", EncodeTga(height), "height.tga", EncodePng(albedo), "albedo.png"},
      {"both PNG", EncodePng(height), "height.png", EncodePng(albedo), "albedo.png"},
      {"16-bit height.png of 32 times the heights", EncodePng(TimesThirtyTwo(height)), "height.png", EncodePng(albedo),
       "albedo.png"},
  };
  for (const Mix& mix : mixes) {
    SCOPED_TRACE(mix.what);
    TempDir dir;
    WriteBytes(dir.Path() / mix.heightName, mix.heightFile);
    WriteBytes(dir.Path() / mix.albedoName, mix.albedoFile);
    EXPECT_EQ(LoadedGrids(dir.Path()), expected);
  }
  // With 16-bit heights the plane beside the words holds them, 32 times the 8-bit ones.
  TempDir dir;
  WriteBytes(dir.Path() / "height.png", EncodePng(TimesThirtyTwo(height)));
  WriteBytes(dir.Path() / "albedo.tga", EncodeTga(albedo));
  TerrainRenderer eight;
  TerrainRenderer sixteen;
  ASSERT_TRUE(RunLoad(eight, tga.Path()).ok && RunLoad(sixteen, dir.Path()).ok);
  EXPECT_EQ(eight.heightPlane, nullptr);
  std::vector<uint16_t> times32;
  for (const terrain::Sample word : expected) times32.push_back(static_cast<uint16_t>((word >> 24) * 32));
  EXPECT_EQ(AllFineHeights(sixteen), times32);
}

// The pyramid's grids straight from 16-bit heights: each sample's height where it stands, and its
// word's whole part held at 255 above the colour of the same place.
TEST(PngMap, SixteenBitHeightsReachEveryLevelWhole) {
  const FinePicture fine = FineHeightPicture(kWidth, kHeight);
  const Picture albedo = AlbedoPicture(kWidth, kHeight);
  TempDir dir;
  WriteBytes(dir.Path() / "height.png", EncodePng(fine));
  WriteBytes(dir.Path() / "albedo.tga", EncodeTga(albedo));
  TerrainRenderer r;
  ASSERT_TRUE(RunLoad(r, dir.Path()).ok) << r.loadError;

  std::vector<uint16_t> heights;
  std::vector<terrain::Sample> words;
  for (int level = 0; level < terrain::kLevelCount; ++level) {
    const int32_t spacing = 1 << (terrain::kLevelCount - 1 - level);
    for (int32_t t = 0; t < r.tilesX * r.tilesY; ++t) {
      for (int32_t j = 0; j < terrain::GridSide(level); ++j) {
        for (int32_t i = 0; i < terrain::GridSide(level); ++i) {
          const int32_t x = 256 * (t % r.tilesX) + std::min(i * spacing, 255);
          const int32_t y = 256 * (t / r.tilesX) + std::min(j * spacing, 255);
          const uint8_t* bgr = albedo.At(x, y);
          heights.push_back(fine.At(x, y));
          words.push_back(std::min(fine.At(x, y) >> 5, 255) << 24 | bgr[2] << 16 | bgr[1] << 8 | bgr[0]);
        }
      }
    }
  }
  EXPECT_EQ(AllFineHeights(r), heights);
  EXPECT_EQ(AllGrids(r), words);
}

TEST(PngMap, WithBothFilesThePngIsReadAndStandardErrorSaysSo) {
  TempDir dir;
  WriteStandardPair(dir.Path(), kWidth, kHeight);
  const Picture flat{kWidth, kHeight, 1, std::vector<uint8_t>(kWidth * kHeight, 9)};
  WriteBytes(dir.Path() / "height.png", EncodePng(flat));
  WriteBytes(dir.Path() / "albedo.png", EncodePng(AlbedoPicture(kWidth, kHeight)));
  TerrainRenderer r;
  const Load load = RunLoad(r, dir.Path());
  ASSERT_TRUE(load.ok) << r.loadError;
  EXPECT_EQ(SampleAt(r, 300, 200) >> 24, 9u);
  const std::string folder = dir.Path().string();
  EXPECT_EQ(load.stderrText, "height.png and height.tga are both in " + folder + ": reading height.png\n" +
                                 "albedo.png and albedo.tga are both in " + folder + ": reading albedo.png\n");
}

// The bound on how small a PNG can be holds for the best compression of the emptiest picture,
// and is near enough to it to refuse a file that has lost most of its data.
TEST(PngMap, TheSizeBoundHoldsForTheEmptiestPicture) {
  for (const auto& [colourType, bitDepth] : {std::pair{PNG_COLOR_TYPE_GRAY, 16}, std::pair{PNG_COLOR_TYPE_RGB, 8}}) {
    const std::vector<uint8_t> png = EncodeBlankPng(2048, 512, colourType, bitDepth, {.bestCompression = true});
    image::PngHeader header;
    std::string problem;
    ASSERT_TRUE(image::ParsePngHeader(png.data(), png.size(), header, problem)) << problem;
    EXPECT_LE(image::PngSmallestFileBytes(header), png.size());
    EXPECT_GT(image::PngSmallestFileBytes(header), png.size() / 2);
  }
}

TEST(PngMap, StopRequestDuringTheRowsAbandonsSilently) {
  TempDir dir;
  WriteBytes(dir.Path() / "height.png", EncodePng(HeightPicture(256, 256)));
  WriteBytes(dir.Path() / "albedo.png", EncodePng(AlbedoPicture(256, 256)));
  TerrainRenderer r;
  std::size_t texts = 0;
  r.statusSink = [&](const char*) {
    if (++texts == 2) r.stopRequested = true;
  };
  testing::internal::CaptureStderr();
  EXPECT_FALSE(r.LoadTerrain(dir.Path()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(r.loadError, "");
  EXPECT_EQ(texts, 2u);
}

}  // namespace
}  // namespace loader_test
