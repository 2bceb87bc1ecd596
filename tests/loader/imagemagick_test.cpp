// imagemagick_test.cpp -- maps written by ImageMagick's convert, with its own layout choices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tga_fixture.h"

namespace loader_test {
namespace {

using terrain::TerrainRenderer;

constexpr int32_t kWidth = 512;
constexpr int32_t kHeight = 256;

// Raw picture bytes as ImageMagick reads them: the top row first.
void WriteRawTopFirst(const std::filesystem::path& path, const Picture& picture, bool rgb) {
  std::vector<uint8_t> bytes;
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint8_t* px = picture.At(x, y);
      if (rgb) {
        bytes.insert(bytes.end(), {px[2], px[1], px[0]});
      } else {
        bytes.push_back(px[0]);
      }
    }
  }
  WriteBytes(path, bytes);
}

bool Convert(const std::string& arguments) {
  std::string command = FLYOVER_CONVERT;
  command += ' ';
  command += arguments;
  return std::system(command.c_str()) == 0;
}

class ImageMagickMaps : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(FLYOVER_CONVERT)) GTEST_SKIP() << FLYOVER_CONVERT << " is not installed";
    const std::string size = "-size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " -depth 8 ";
    WriteRawTopFirst(dir_.Path() / "height.gray", height_, false);
    WriteRawTopFirst(dir_.Path() / "albedo.rgb", albedo_, true);
    ASSERT_TRUE(Convert(size + "gray:" + Q("height.gray") + " " + Q("height-source.png")));
    ASSERT_TRUE(Convert(size + "rgb:" + Q("albedo.rgb") + " " + Q("albedo-source.png")));
  }

  std::string Q(const char* name) const {
    std::string quoted = "'";
    quoted += (dir_.Path() / name).string();
    quoted += '\'';
    return quoted;
  }

  // The two conversions for bringing one's own map, with `extra` options for the TGA layout.
  void ConvertPair(const std::string& extra) {
    ASSERT_TRUE(Convert(Q("height-source.png") + " -colorspace Gray -type Grayscale -depth 8 -compress None " + extra +
                        " " + Q("height.tga")));
    ASSERT_TRUE(Convert(Q("albedo-source.png") + " -alpha off -type TrueColor -depth 8 -compress None " + extra + " " +
                        Q("albedo.tga")));
  }

  // Checks the map against the picture at its corners and inside; `mirrored`: the picture's top
  // row is map row 0.
  void ExpectPictureAtKnownPixels(const TerrainRenderer& r, bool mirrored) {
    ASSERT_EQ(r.mapWidth, kWidth);
    ASSERT_EQ(r.mapHeight, kHeight);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}, {257, 130}}) {
      const int32_t py = mirrored ? kHeight - 1 - y : y;
      const uint8_t* bgr = albedo_.At(x, py);
      EXPECT_EQ(SampleAt(r, x, y),
                uint32_t{*height_.At(x, py)} << 24 | uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0])
          << "map point " << x << "," << y;
    }
  }

  TempDir dir_;
  Picture height_ = HeightPicture(kWidth, kHeight);
  Picture albedo_ = AlbedoPicture(kWidth, kHeight);
};

// ImageMagick stores the top row first but, unless told the orientation, declares a bottom-left
// origin. The loader believes the declaration: the map is the picture upside down, with height
// and colour still together.
TEST_F(ImageMagickMaps, DefaultLayoutLoadsWithHeightAndColourTogether) {
  ConvertPair("");
  TerrainRenderer r;
  ASSERT_TRUE(r.LoadTerrain(dir_.Path())) << r.loadError;
  ExpectPictureAtKnownPixels(r, true);
}

TEST_F(ImageMagickMaps, TopLeftFileWithAnIdMatchesItsBottomLeftTwin) {
  ConvertPair("-orient TopLeft -set comment 'an image ID'");
  TerrainRenderer topLeft;
  ASSERT_TRUE(topLeft.LoadTerrain(dir_.Path())) << topLeft.loadError;
  ExpectPictureAtKnownPixels(topLeft, false);

  // Flipped, the rows are stored bottom first, as the declared origin says.
  ConvertPair("-flip");
  TerrainRenderer bottomLeft;
  ASSERT_TRUE(bottomLeft.LoadTerrain(dir_.Path())) << bottomLeft.loadError;
  EXPECT_EQ(AllGrids(topLeft), AllGrids(bottomLeft));
}

// PNG pictures as ImageMagick writes them (its own chunks, filters and compression): 16-bit
// heights of 32 times the 8-bit ones are the same terrain as the TGA pair.
TEST_F(ImageMagickMaps, SixteenBitPngOfThirtyTwoTimesTheHeightsLoadsAsTheTgaPair) {
  ConvertPair("-orient TopLeft");
  TerrainRenderer tga;
  ASSERT_TRUE(tga.LoadTerrain(dir_.Path())) << tga.loadError;

  std::vector<uint8_t> bytes;  // the top row first, each height as two bytes, high byte first
  for (int32_t y = kHeight - 1; y >= 0; --y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t v = uint32_t{*height_.At(x, y)} * 32;
      bytes.insert(bytes.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    }
  }
  WriteBytes(dir_.Path() / "height.gray16", bytes);
  ASSERT_TRUE(Convert("-size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " -depth 16 -endian MSB gray:" +
                      Q("height.gray16") + " -define png:bit-depth=16 -define png:color-type=0 " + Q("height.png")));
  ASSERT_TRUE(Convert(Q("albedo-source.png") + " " + Q("albedo.png")));
  std::filesystem::remove(dir_.Path() / "height.tga");
  std::filesystem::remove(dir_.Path() / "albedo.tga");
  TerrainRenderer png;
  ASSERT_TRUE(png.LoadTerrain(dir_.Path())) << png.loadError;
  EXPECT_EQ(AllGrids(png), AllGrids(tga));
}

}  // namespace
}  // namespace loader_test
