// terrain_pair_test.cpp -- the pair writer: both files replaced together, or the earlier pair kept
// untouched with no temporary file left; a folder it can never write is found before any work.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generator/generate_terrain.h"
#include "generator/write_terrain_pair.h"

namespace generator {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The values of a 16-bit greyscale PNG, top row first; empty unless it is one of width x height.
std::vector<uint16_t> ReadGrey16Png(const fs::path& path, uint32_t width, uint32_t height) {
  std::vector<uint16_t> values;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return values;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_SWAP_ENDIAN, nullptr);
    if (png_get_image_width(png, info) == width && png_get_image_height(png, info) == height &&
        png_get_bit_depth(png, info) == 16 && png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY) {
      png_bytepp rows = png_get_rows(png, info);
      for (uint32_t r = 0; r < height; ++r) {
        const auto* row = reinterpret_cast<const uint16_t*>(rows[r]);
        values.insert(values.end(), row, row + width);
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return values;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// A folder holding an earlier pair, recognisable by its contents.
class TerrainPair : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "flyover-pair-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    dir_ = folder;
    std::ofstream(dir_ / "height.tga") << "earlier heights";
    std::ofstream(dir_ / "albedo.tga") << "earlier colours";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void ExpectEarlierPairOnly() const { ExpectEarlierPairOnlyBeside({}); }
  void ExpectEarlierPairOnlyBeside(std::set<std::string> others) const {
    // Compared whole but reported by size: a new map would fill the log.
    const std::pair<const char*, const char*> pair[] = {{"height.tga", "earlier heights"},
                                                        {"albedo.tga", "earlier colours"}};
    for (const auto& [name, earlier] : pair) {
      const std::string contents = Contents(dir_ / name);
      EXPECT_TRUE(contents == earlier) << name << " holds " << contents.size() << " bytes, not the earlier ones";
    }
    others.insert({"albedo.tga", "height.tga"});
    EXPECT_EQ(Names(dir_), others);
  }

  fs::path dir_;
};

TEST_F(TerrainPair, ReplacesBothAndLeavesNothingElse) {
  const MapImages map = GenerateTerrain(256, 256, 1);
  std::string error;
  ASSERT_TRUE(WriteTerrainPair(map, dir_, error)) << error;
  EXPECT_EQ(Contents(dir_ / "height.tga").size(), 18u + 256 * 256);
  EXPECT_EQ(Contents(dir_ / "albedo.tga").size(), 18u + 3 * 256 * 256);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"albedo.tga", "height.tga"}));
}

// A file size limit stops the height map (262 162 bytes) or only the colour map (786 450 bytes).
TEST_F(TerrainPair, AFailureHalfWayKeepsTheEarlierPair) {
  const MapImages map = GenerateTerrain(512, 512, 1);
  const struct {
    rlim_t limit;
    const char* failingFile;
  } cases[] = {{100000, "height.tga"}, {300000, "albedo.tga"}};
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  for (const auto& c : cases) {
    rlimit lowered = saved;
    lowered.rlim_cur = c.limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    std::string error;
    const bool written = WriteTerrainPair(map, dir_, error);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_FALSE(written) << c.failingFile;
    EXPECT_EQ(error, "cannot write " + (dir_ / c.failingFile).string() + " (File too large)");
    ExpectEarlierPairOnly();
  }
}

// The move of a new file into place fails on cue: the colour map's, after the height map is
// already in place, or the height map's; with hard links, or on a folder that allows none, where
// the earlier height map is moved aside instead. No new file may be left beside an earlier one.
bool RefusesLinks(const fs::path&, const fs::path&) {
  errno = EPERM;
  return false;
}
bool RefusesNew(const fs::path& from, const fs::path& to, const char* name) {
  errno = EIO;
  return from.extension() == ".part" && to.filename() == name;
}
bool RefusesNewAlbedo(const fs::path& from, const fs::path& to) {
  return !RefusesNew(from, to, "albedo.tga") && kSystemFileCalls.rename(from, to);
}
bool RefusesNewHeight(const fs::path& from, const fs::path& to) {
  return !RefusesNew(from, to, "height.tga") && kSystemFileCalls.rename(from, to);
}

TEST_F(TerrainPair, AFailedRenamePutsTheEarlierHeightMapBack) {
  const MapImages map = GenerateTerrain(256, 256, 1);
  const struct {
    const char* name;
    PairFileCalls calls;
    const char* failingFile;
  } cases[] = {
      {"linked, colour map refused", {kSystemFileCalls.link, RefusesNewAlbedo}, "albedo.tga"},
      {"no links, colour map refused", {RefusesLinks, RefusesNewAlbedo}, "albedo.tga"},
      {"no links, height map refused", {RefusesLinks, RefusesNewHeight}, "height.tga"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WriteTerrainPair(map, dir_, error, c.calls));
    EXPECT_EQ(error, "cannot replace " + (dir_ / c.failingFile).string() + " (Input/output error)");
    ExpectEarlierPairOnly();
  }

  // With no earlier pair, the new height map does not stay alone.
  fs::remove(dir_ / "height.tga");
  fs::remove(dir_ / "albedo.tga");
  std::string error;
  EXPECT_FALSE(WriteTerrainPair(map, dir_, error, {kSystemFileCalls.link, RefusesNewAlbedo}));
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(TerrainPair, AFolderWithoutLinksStillGetsThePair) {
  const MapImages map = GenerateTerrain(256, 256, 1);
  std::string error;
  ASSERT_TRUE(WriteTerrainPair(map, dir_, error, {RefusesLinks, kSystemFileCalls.rename})) << error;
  EXPECT_EQ(Contents(dir_ / "height.tga").size(), 18u + 256 * 256);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"albedo.tga", "height.tga"}));
}

TEST_F(TerrainPair, AFolderThatCannotBeWrittenIsFoundBeforehand) {
  std::vector<fs::path> folders = {"/proc", dir_ / "height.tga" / "inside-a-file"};
  const fs::path readOnly = dir_ / "read-only";
  fs::create_directory(readOnly);
  chmod(readOnly.c_str(), 0555);
  if (access(readOnly.c_str(), W_OK) != 0) folders.push_back(readOnly);  // root writes anyway
  for (const fs::path& folder : folders) {
    std::string error;
    EXPECT_FALSE(PrepareTerrainFolder(folder, error)) << folder;
    EXPECT_TRUE(error.starts_with("cannot create " + folder.string())) << error;
  }
  EXPECT_TRUE(fs::is_empty(readOnly));
  fs::remove(readOnly);
  ExpectEarlierPairOnly();

  std::string error;
  EXPECT_TRUE(PrepareTerrainFolder(dir_ / "new" / "folder", error)) << error;
  EXPECT_TRUE(fs::is_empty(dir_ / "new" / "folder")) << "the probe leaves no file";
}

// A 16-bit map written in two bands: height.png holds every value, top row first, and the height
// map of the other kind and a side file the new terrain lacks go; an 8-bit map after it brings
// height.tga back and takes height.png away. Should a rename fail, everything earlier comes back.
TEST_F(TerrainPair, HeightPngReplacesHeightTgaAndNothingOfTheEarlierTerrainStays) {
  std::ofstream(dir_ / "georeference.txt") << "earlier place";
  constexpr int32_t kWidth = 256;
  constexpr int32_t kHeight = 512;
  std::vector<MapBand> bands;
  for (const auto& [first, rows] : {std::pair{200, 312}, std::pair{0, 200}}) {
    MapBand band{first, rows, {}, std::vector<uint8_t>(static_cast<std::size_t>(rows) * kWidth * 3, 9)};
    for (int32_t y = first; y < first + rows; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) band.heights.push_back(static_cast<uint16_t>(y * 127 + x));
    }
    bands.push_back(std::move(band));
  }
  const auto write = [&](const PairFileCalls& calls, std::string& error) {
    TerrainPairWriter writer(dir_, kWidth, kHeight, HeightDepth::kSixteen, calls);
    return writer.Start(error) && writer.Write(bands[0], error) && writer.Write(bands[1], error) &&
           writer.Finish(error);
  };

  std::string error;
  EXPECT_FALSE(write({kSystemFileCalls.link, RefusesNewAlbedo}, error));
  EXPECT_EQ(Contents(dir_ / "georeference.txt"), "earlier place");
  ExpectEarlierPairOnlyBeside({"georeference.txt"});

  ASSERT_TRUE(write(kSystemFileCalls, error)) << error;
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"albedo.tga", "height.png"}));
  const std::vector<uint16_t> values = ReadGrey16Png(dir_ / "height.png", kWidth, kHeight);
  ASSERT_EQ(values.size(), static_cast<std::size_t>(kWidth) * kHeight);
  for (int32_t row = 0; row < kHeight; ++row) {
    const int32_t y = kHeight - 1 - row;  // map row 0 is the picture's bottom row
    for (int32_t x = 0; x < kWidth; ++x) {
      ASSERT_EQ(values[static_cast<std::size_t>(row) * kWidth + x], y * 127 + x) << x << "," << y;
    }
  }
  EXPECT_EQ(Contents(dir_ / "albedo.tga").size(), 18u + 3 * kWidth * kHeight);

  ASSERT_TRUE(WriteTerrainPair(GenerateTerrain(256, 256, 1), dir_, error)) << error;
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"albedo.tga", "height.tga"}));
}

TEST(GenerateTerrain, StopsAtTheStageThatSaysSo) {
  std::vector<std::string> stages;
  const MapImages map = GenerateTerrain(256, 256, 1, [&stages](const char* name, double) {
    if (stages.empty() || stages.back() != name) stages.emplace_back(name);
    return stages.size() < 2;
  });
  EXPECT_EQ(stages, (std::vector<std::string>{"heights", "light"}));
  EXPECT_EQ(map.width, 0);
  EXPECT_TRUE(map.heights.empty());
}

}  // namespace
}  // namespace generator
