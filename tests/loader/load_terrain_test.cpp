// load_terrain_test.cpp -- a valid pair, every rejection of a TGA or PNG file with its reason, the
// stop request.
#include <gtest/gtest.h>

#include <png.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "display/display.h"
#include "png_fixture.h"

namespace loader_test {
namespace {

using terrain::TerrainRenderer;

// Loads generated TGA and PNG pairs from temporary folders and checks the result, the progress
// texts, the error line and standard error. Each progress text repeats the earlier ones and adds a
// stage, so a load that fails must have shown a leading part of this list. The rejection table
// breaks one file of a valid pair at a time, and a single parameterised test runs its rows. The
// remaining tests cover a folder in place of a map, a huge size claimed by a tiny file, and a stop
// request at successive stages.
const std::vector<std::string> kAllTexts = {
    "loading height...",
    "loading height...done\nloading albedo..",
    "loading height...done\nloading albedo..done\ngenerating terrain..",
    "loading height...done\nloading albedo..done\ngenerating terrain..done",
};

TEST(LoadTerrain, ValidPairGivesTheFourTextsAndMapsEveryByteToItsSample) {
  TempDir dir;
  // Bytes after the pixel data are never part of the map.
  std::vector<uint8_t> height = EncodeTga(HeightPicture(256, 256));
  std::vector<uint8_t> albedo = EncodeTga(AlbedoPicture(256, 256));
  // The two tails differ in length, so neither file's size matches its picture, and the load must
  // go by the header's dimensions.
  height.insert(height.end(), 300, 0xEE);
  albedo.insert(albedo.end(), 7, 0xEE);
  WriteBytes(dir.Path() / "height.tga", height);
  WriteBytes(dir.Path() / "albedo.tga", albedo);

  TerrainRenderer r;
  const Load load = RunLoad(r, dir.Path());
  ASSERT_TRUE(load.ok) << r.loadError;
  EXPECT_EQ(load.texts, kAllTexts);
  EXPECT_EQ(r.loadError, "");
  EXPECT_EQ(load.stderrText, "");
  EXPECT_EQ(r.mapWidth, 256);
  EXPECT_EQ(r.mapHeight, 256);
  EXPECT_NE(r.frame, nullptr);
  for (int32_t y = 0; y < 256; ++y) {
    for (int32_t x = 0; x < 256; ++x) {
      // Pixels start after the 18-byte header, and stored row 0 is map row 0. A sample holds
      // height in its top byte, then red, green and blue. TGA stores blue first, so red is at
      // offset 3 * p + 2.
      const std::size_t p = static_cast<std::size_t>(256 * y + x);
      const uint32_t expected = uint32_t{height[18 + p]} << 24 | uint32_t{albedo[18 + 3 * p + 2]} << 16 |
                                uint32_t{albedo[18 + 3 * p + 1]} << 8 | albedo[18 + 3 * p];
      // An assertion stops at the first wrong sample; a shifted map would otherwise report up to
      // 65536 failures.
      ASSERT_EQ(SampleAt(r, x, y), expected) << "map point " << x << "," << y;
    }
  }
}

TEST(LoadTerrain, WithoutASinkTheTextsGoToTheDisplay) {
  TempDir dir;
  WriteStandardPair(dir.Path(), 256, 256);
  display::Display window;  // never created: it only keeps the text
  TerrainRenderer r;
  r.display = &window;
  ASSERT_TRUE(r.LoadTerrain(dir.Path())) << r.loadError;
  // The display keeps the latest text only, so just the last of the four can be checked here.
  EXPECT_EQ(window.statusText, kAllTexts.back());
}

// How each broken pair is made, starting from a valid 256 x 256 pair of TGA files, or of PNG
// files for a broken PNG.
struct Rejection {
  const char* what;
  const char* file;                 // the file that is broken
  std::vector<uint8_t> (*make)();   // its new contents; nullptr: remove it
  const char* reason;               // the error line, or its start where a row number follows
  std::size_t textsShown;           // progress texts shown before the failure
};

// gtest names the case by this instead of dumping the struct's bytes.
void PrintTo(const Rejection& c, std::ostream* out) { *out << c.what; }

std::vector<uint8_t> Height(int32_t w, int32_t h, TgaLayout layout = {}) { return EncodeTga(HeightPicture(w, h), layout); }
std::vector<uint8_t> Albedo(int32_t w, int32_t h, TgaLayout layout = {}) { return EncodeTga(AlbedoPicture(w, h), layout); }
// `keep` must not exceed the current size: resize would then pad with zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, std::size_t keep) { bytes.resize(keep); return bytes; }
std::vector<uint8_t> HeightPng() { return EncodePng(HeightPicture(256, 256)); }
std::vector<uint8_t> AlbedoPng(int32_t w = 256, int32_t h = 256) { return EncodePng(AlbedoPicture(w, h)); }
// Damages one byte of the compressed data and then repairs the chunk's CRC. Without the repair the
// chunk checksum would fail first and the decompressor's own error would not be reached.
std::vector<uint8_t> FlipDataByte(std::vector<uint8_t> png) {
  png[ChunkData(png, "IDAT") + 20] ^= 0x5A;
  FixChunkCrc(png, "IDAT");
  return png;
}
std::vector<uint8_t> FlipChecksumByte(std::vector<uint8_t> png) {
  // IHDR holds 13 data bytes, so offset 13 is the first byte of its CRC. The data stays intact and
  // the CRC is deliberately left wrong.
  png[ChunkData(png, "IHDR") + 13] ^= 1;
  return png;
}

// `textsShown` tells how far the load got. Bad headers and short TGA heights stop it at 1, before
// albedo is announced. Damage in a PNG height map's rows shows up at 2, because those rows are
// read only after the albedo stage has begun. Cut sizes follow from the layout: a one-byte ID
// moves the pixels on by one, so keeping 18 + 65536 bytes leaves 65535 of them, and dropping the
// last albedo row leaves 3 * 256 * 255 = 195840 of 196608.
const Rejection kRejections[] = {
    {"height missing", "height.tga", nullptr, "height.tga: not found", 1},
    {"height 300 wide", "height.tga", [] { return Height(300, 256); }, "height.tga: width 300 is not a multiple of 256", 1},
    {"height 0 wide", "height.tga", [] { return Height(0, 256); }, "height.tga: width is 0", 1},
    {"height 300 tall", "height.tga", [] { return Height(256, 300); }, "height.tga: height 300 is not a multiple of 256", 1},
    {"height 0 tall", "height.tga", [] { return Height(256, 0); }, "height.tga: height is 0", 1},
    {"height run-length", "height.tga", [] { return Height(256, 256, {.imageType = 11}); }, "height.tga: image type 11, expected 3", 1},
    {"height 16-bit", "height.tga", [] { return Height(256, 256, {.pixelDepth = 16}); }, "height.tga: pixel depth 16, expected 8", 1},
    {"height header cut", "height.tga", [] { return Cut(Height(256, 256), 10); }, "height.tga: header cut short (10 of 18 bytes)", 1},
    {"height empty", "height.tga", [] { return std::vector<uint8_t>{}; }, "height.tga: header cut short (0 of 18 bytes)", 1},
    {"height one byte short", "height.tga", [] { return Cut(Height(256, 256), 18 + 65535); },
     "height.tga: pixel data cut short (65535 of 65536 bytes)", 1},
    {"height ID eats a pixel", "height.tga", [] { return Cut(Height(256, 256, {.id = "x"}), 18 + 65536); },
     "height.tga: pixel data cut short (65535 of 65536 bytes)", 1},
    {"albedo missing", "albedo.tga", nullptr, "albedo.tga: not found", 2},
    {"albedo 32-bit", "albedo.tga", [] { return Albedo(256, 256, {.pixelDepth = 32}); }, "albedo.tga: pixel depth 32, expected 24", 2},
    {"albedo greyscale", "albedo.tga", [] { return Height(256, 256); }, "albedo.tga: image type 3, expected 2", 2},
    {"albedo narrower", "albedo.tga", [] { return Albedo(255, 256); }, "albedo.tga: width 255, expected 256 as in height.tga", 2},
    {"albedo taller", "albedo.tga", [] { return Albedo(256, 257); }, "albedo.tga: height 257, expected 256 as in height.tga", 2},
    {"albedo header cut", "albedo.tga", [] { return Cut(Albedo(256, 256), 17); }, "albedo.tga: header cut short (17 of 18 bytes)", 2},
    {"albedo last row missing", "albedo.tga", [] { return Cut(Albedo(256, 256), 18 + 3 * 256 * 255); },
     "albedo.tga: pixel data cut short (195840 of 196608 bytes)", 2},
    {"png not a PNG", "height.png", [] { return std::vector<uint8_t>(300, 'x'); }, "height.png: not a PNG file", 1},
    {"png empty", "height.png", [] { return std::vector<uint8_t>{}; }, "height.png: not a PNG file", 1},
    {"png cut in its header", "height.png", [] { return Cut(HeightPng(), 20); }, "height.png: cut short", 1},
    {"png cut in its data", "height.png", [] { return Cut(HeightPng(), ChunkData(HeightPng(), "IDAT") + 200); },
     "height.png: cut short in row ", 2},
    {"png without its end", "height.png", [] { return Cut(HeightPng(), HeightPng().size() - 12); },
     "height.png: cut short after the last row", 2},
    {"png bad chunk checksum", "height.png", [] { return FlipChecksumByte(HeightPng()); },
     "height.png: damaged (IHDR: CRC error)", 1},
    {"png bad compressed data", "height.png", [] { return FlipDataByte(HeightPng()); }, "height.png: damaged (IDAT: invalid", 2},
    {"png RGB heights", "height.png", [] { return AlbedoPng(); }, "height.png: colour type RGB, expected greyscale", 1},
    {"png palette heights", "height.png", [] { return EncodeBlankPng(256, 256, PNG_COLOR_TYPE_PALETTE, 8); },
     "height.png: colour type palette, expected greyscale", 1},
    {"png heights with alpha", "height.png", [] { return EncodeBlankPng(256, 256, PNG_COLOR_TYPE_GRAY_ALPHA, 8); },
     "height.png: colour type greyscale with alpha, expected greyscale", 1},
    {"png 4-bit heights", "height.png", [] { return EncodeBlankPng(256, 256, PNG_COLOR_TYPE_GRAY, 4); },
     "height.png: bit depth 4, expected 8 or 16", 1},
    {"png 300 wide", "height.png", [] { return EncodeBlankPng(300, 256, PNG_COLOR_TYPE_GRAY, 8); },
     "height.png: width 300 is not a multiple of 256", 1},
    {"png 65536 wide", "height.png", [] { return BareHeaderPng(65536, 256, 8); }, "height.png: width 65536 is more than 65280", 1},
    {"png interlaced", "height.png", [] { return EncodePng(HeightPicture(256, 256), {.interlaced = true}); },
     "height.png: interlaced (Adam7), which the map does not take: save it without interlacing", 1},
    {"png enormous size in a tiny file", "height.png", [] { return BareHeaderPng(65280, 65280, 16); },
     "height.png: 33 bytes cannot hold a 65280 x 65280 picture (at least 8258805)", 1},
    {"png greyscale colours", "albedo.png", [] { return HeightPng(); }, "albedo.png: colour type greyscale, expected RGB", 2},
    {"png RGBA colours", "albedo.png", [] { return EncodeBlankPng(256, 256, PNG_COLOR_TYPE_RGB_ALPHA, 8); },
     "albedo.png: colour type RGBA, expected RGB", 2},
    {"png 16-bit colours", "albedo.png", [] { return EncodeBlankPng(256, 256, PNG_COLOR_TYPE_RGB, 16); },
     "albedo.png: bit depth 16, expected 8", 2},
    {"png colours wider", "albedo.png", [] { return AlbedoPng(512, 256); }, "albedo.png: width 512, expected 256 as in height.png", 2},
    {"png colours cut in their data", "albedo.png", [] { return Cut(AlbedoPng(), ChunkData(AlbedoPng(), "IDAT") + 300); },
     "albedo.png: cut short in row ", 2},
};

class LoadTerrainRejects : public testing::TestWithParam<Rejection> {};

// Writes a whole valid pair in the broken file's own format, then replaces or removes that one
// file, so the reported reason can only come from the intended fault. A new row needs no code
// here, but its `textsShown` must match the stage at which the load gives up.
TEST_P(LoadTerrainRejects, WithTheReasonOnItsOwnLineAndOnStandardError) {
  const Rejection& c = GetParam();
  TempDir dir;
  if (std::filesystem::path(c.file).extension() == ".png") {
    WriteBytes(dir.Path() / "height.png", HeightPng());
    WriteBytes(dir.Path() / "albedo.png", AlbedoPng());
  } else {
    WriteStandardPair(dir.Path(), 256, 256);
  }
  if (c.make != nullptr) {
    WriteBytes(dir.Path() / c.file, c.make());
  } else {
    std::filesystem::remove(dir.Path() / c.file);
  }

  TerrainRenderer r;
  const Load load = RunLoad(r, dir.Path());
  EXPECT_FALSE(load.ok);
  // Compares only as many characters as the reason has, which lets a row end where a row number or
  // library message follows. A shorter error yields a shorter string and fails the comparison.
  EXPECT_EQ(r.loadError.substr(0, std::string(c.reason).size()), c.reason);
  // Standard error must hold that one line and nothing else, so a message printed by the PNG
  // library itself would fail the case.
  EXPECT_EQ(load.stderrText, r.loadError + "\n");
  // The prefix is compared whole: with 1 only the first text may have appeared, and any text after
  // the failure breaks the match.
  EXPECT_EQ(load.texts, std::vector<std::string>(kAllTexts.begin(), kAllTexts.begin() + c.textsShown));
  // A bad height map is refused before any terrain memory is taken.
  if (c.textsShown == 1) {
    EXPECT_EQ(r.sampleStore, nullptr);
  }
  EXPECT_EQ(r.frame, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadTerrainRejects, testing::ValuesIn(kRejections),
                         [](const testing::TestParamInfo<Rejection>& info) {
                           std::string name = info.param.what;
                           // gtest takes only letters, digits and underscores in these names, so
                           // "height 16-bit" becomes height_16_bit. Two rows must not become equal
                           // this way, as names in a suite have to be unique. The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(LoadTerrain, RefusesAFolderNamedLikeTheMap) {
  TempDir dir;
  // The name exists, so the load has to look at what kind of entry it is; the missing albedo file
  // is never reached.
  std::filesystem::create_directory(dir.Path() / "height.tga");
  TerrainRenderer r;
  EXPECT_FALSE(RunLoad(r, dir.Path()).ok);
  EXPECT_EQ(r.loadError, "height.tga: not a regular file");
}

TEST(LoadTerrain, HugeHeaderInATinyFileFailsWithoutAllocating) {
  TempDir dir;
  // The zero bytes declare no ID, so pixels would start at byte 18 and 82 of the 100 bytes remain
  // for them.
  std::vector<uint8_t> hostile(100, 0);
  hostile[2] = 3;
  // Width and height are little-endian 16-bit values with a low byte of 0, so 0xFF in the high
  // byte gives 65280, a multiple of 256 that passes the width and height checks.
  hostile[13] = 0xFF;  // 65280 wide
  hostile[15] = 0xFF;  // 65280 tall
  hostile[16] = 8;
  WriteBytes(dir.Path() / "height.tga", hostile);
  WriteBytes(dir.Path() / "albedo.tga", Albedo(256, 256));

  TerrainRenderer r;
  EXPECT_FALSE(RunLoad(r, dir.Path()).ok);
  // 65280 * 65280 is 4261478400, which fits in 32 unsigned bits but not in 32 signed ones, so the
  // exact figure also shows that the size did not overflow.
  EXPECT_EQ(r.loadError, "height.tga: pixel data cut short (82 of 4261478400 bytes)");
  // Null stores show that the file's length was compared with the claimed size before memory was
  // taken for it.
  EXPECT_EQ(r.sampleStore, nullptr);
  EXPECT_EQ(r.levels[0], nullptr);
}

// The request arrives as a stage announces itself, as a closing window would send it: with text 2
// the rows are about to be read, with text 3 the coarse levels derived, with text 4 the render
// target allocated. Each stage gives way before it finishes.
TEST(LoadTerrain, StopRequestAtEveryStageAbandonsSilently) {
  TempDir dir;
  WriteStandardPair(dir.Path(), 512, 512);
  for (std::size_t stage = 2; stage <= kAllTexts.size(); ++stage) {
    SCOPED_TRACE(kAllTexts[stage - 1]);
    // A fresh renderer for each stage, since `stopRequested` set in one pass would otherwise still
    // be set in the next.
    TerrainRenderer r;
    Load load;
    r.statusSink = [&](const char* text) {
      load.texts.emplace_back(text);
      // The request is made inside the callback, so it is in place before the load goes on from
      // this text. That pins it to a stage without a second thread or any timing.
      if (load.texts.size() == stage) r.stopRequested = true;
    };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(r.LoadTerrain(dir.Path()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A stop is not an error: the load returns false but leaves the reason empty and prints
    // nothing, which is how a caller can tell it from a rejected map.
    EXPECT_EQ(r.loadError, "");
    // The count must stay at the text that raised the request; one more would mean that the next
    // stage had begun.
    EXPECT_EQ(load.texts.size(), stage);
    EXPECT_EQ(r.frame, nullptr);
  }
}

}  // namespace
}  // namespace loader_test
