// terrain_pair_test.cpp -- the pair writer: both files replaced together, or the earlier pair kept
// untouched with no temporary file left; a folder it can never write is found before any work.
#include <gtest/gtest.h>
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

  void ExpectEarlierPairOnly() const {
    // Compared whole but reported by size: a new map would fill the log.
    const std::pair<const char*, const char*> pair[] = {{"height.tga", "earlier heights"},
                                                          {"albedo.tga", "earlier colours"}};
    for (const auto& [name, earlier] : pair) {
      const std::string contents = Contents(dir_ / name);
      EXPECT_TRUE(contents == earlier) << name << " holds " << contents.size() << " bytes, not the earlier ones";
    }
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"albedo.tga", "height.tga"}));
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

TEST(GenerateTerrain, StopsAtTheStageThatSaysSo) {
  std::vector<std::string> stages;
  const MapImages map = GenerateTerrain(256, 256, 1, [&stages](const char* name) {
    stages.emplace_back(name);
    return stages.size() < 2;
  });
  EXPECT_EQ(stages, (std::vector<std::string>{"heights", "light"}));
  EXPECT_EQ(map.width, 0);
  EXPECT_TRUE(map.heights.empty());
}

}  // namespace
}  // namespace generator
