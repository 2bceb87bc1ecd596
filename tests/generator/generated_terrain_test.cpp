// generated_terrain_test.cpp -- the map tiles without a seam, repeats per seed, and loads as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "generator/generate_terrain.h"
#include "generator/periodic_noise.h"
#include "generator/write_terrain_pair.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tile_pyramid.h"

namespace generator {
namespace {

// Checks the generator from its noise up to the files it writes. The noise must repeat exactly
// after its period. One 512 x 256 map, made once for the GeneratedMap tests and only read by them,
// is then measured at its wrap, counted for sea and peaks, and compared with a second run and with
// its 16-bit form. The last steps write maps to temporary folders and load them through the
// viewer's TerrainRenderer, so writer and reader are held to the same layout.
TEST(PeriodicNoise, RepeatsAfterItsPeriodInBothDirections) {
  const PeriodicNoise noise(7);
  for (float x : {0.0f, 0.25f, 1.5f, 2.999f}) {
    for (float y : {0.0f, 0.5f, 4.75f}) {
      const float n = noise.Sample(x, y, 3, 5, 2);
      EXPECT_EQ(noise.Sample(x + 3.0f, y, 3, 5, 2), n);
      EXPECT_EQ(noise.Sample(x, y + 5.0f, 3, 5, 2), n);
      // Three less and ten less make both coordinates zero or negative, at most 0 - 3 and 4.75 -
      // 10 = -5.25, so a remainder that kept its sign would show here.
      EXPECT_EQ(noise.Sample(x - 3.0f, y - 10.0f, 3, 5, 2), n);
    }
  }
}

// Mean absolute step between neighbours across the wrap and inside the map, for one channel.
struct Steps {
  // Both fields hold sums while StepsAcross runs and become means only at its end.
  double seam = 0.0;
  double inside = 0.0;
};

// Reads one byte per pixel, the first of every stride bytes; a caller picks another channel by
// passing pixels that begin at that channel.
Steps StepsAcross(const std::vector<uint8_t>& pixels, int32_t w, int32_t h, int32_t stride, bool acrossX) {
  Steps steps;
  const auto at = [&](int32_t x, int32_t y) {
    return static_cast<int>(pixels[(static_cast<std::size_t>(y) * w + x) * stride]);
  };
  const int32_t lines = acrossX ? h : w;
  const int32_t length = acrossX ? w : h;
  for (int32_t l = 0; l < lines; ++l) {
    for (int32_t k = 0; k < length; ++k) {
      // At the last k this gives 0, so that one step per line is the wrap and counts as seam.
      const int32_t next = (k + 1) % length;
      const int step = acrossX ? std::abs(at(next, l) - at(k, l)) : std::abs(at(l, next) - at(l, k));
      (next == 0 ? steps.seam : steps.inside) += step;
    }
  }
  steps.seam /= lines;
  // A line of 512 points has 511 steps inside and one across the wrap, hence length - 1.
  steps.inside /= static_cast<double>(lines) * (length - 1);
  return steps;
}

// The map is static because the suite hooks are: it is generated once and freed after the last
// test. A test that changed it would change what later tests see.
class GeneratedMap : public testing::Test {
 protected:
  // Not square, so a swapped period would show.
  static void SetUpTestSuite() { map_ = new MapImages(GenerateTerrain(512, 256, 42)); }
  static void TearDownTestSuite() { delete map_; }
  static MapImages* map_;
};

MapImages* GeneratedMap::map_ = nullptr;

TEST_F(GeneratedMap, LastRowAndColumnContinueIntoTheFirst) {
  for (bool acrossX : {true, false}) {
    SCOPED_TRACE(acrossX ? "across x" : "across y");
    const Steps height = StepsAcross(map_->heights, 512, 256, 1, acrossX);
    // The seam may be at most about twice as rough as the inside: a mean inside step of 1.5 allows
    // up to 3.5. The 0.5 keeps the limit above zero where neighbours hardly differ.
    EXPECT_LT(height.seam, 2.0 * height.inside + 0.5);
    for (int channel = 0; channel < 3; ++channel) {
      // Dropping the first bytes puts the wanted channel at index 0. The shortened copy still
      // suffices: the last read is at 131071 * 3 = 393213, and channel 2 leaves 393214 bytes.
      std::vector<uint8_t> one(map_->bgr.begin() + channel, map_->bgr.end());
      const Steps colour = StepsAcross(one, 512, 256, 3, acrossX);
      EXPECT_LT(colour.seam, 2.0 * colour.inside + 0.5) << "channel " << channel;
    }
  }
}

TEST_F(GeneratedMap, HasSeaLandAndHighPeaks) {
  std::size_t sea = 0;
  uint8_t highest = 0;
  for (uint8_t h : map_->heights) {
    // The comparison adds 0 or 1, so this counts the points below 7.
    sea += h < 7;
    highest = std::max(highest, h);
  }
  const double share = static_cast<double>(sea) / static_cast<double>(map_->heights.size());
  EXPECT_GT(share, 0.2);
  EXPECT_LT(share, 0.4);
  EXPECT_GE(highest, 250);
}

TEST_F(GeneratedMap, SameSeedSameMapOtherSeedOtherMap) {
  const MapImages again = GenerateTerrain(512, 256, 42);
  EXPECT_EQ(again.heights, map_->heights);
  EXPECT_EQ(again.bgr, map_->bgr);
  const MapImages other = GenerateTerrain(512, 256, 43);
  // One differing height is enough to pass; the colours of the other seed are not compared.
  EXPECT_NE(other.heights, map_->heights);
}

// The 16-bit heights are the same landscape as the bytes, in steps of 1/32: the same sea, the same
// land within half a step, and far more than 256 levels.
TEST_F(GeneratedMap, SixteenBitHeightsAreTheSameLandscapeInFinerSteps) {
  std::vector<uint16_t> words(map_->heights.size());
  ASSERT_TRUE(GenerateBands(512, 256, 42, true, [&words](MapBand& band) {
    // Each band goes to the place its firstRow gives, so the bands may arrive in any order.
    std::copy(band.heights.begin(), band.heights.end(),
              words.begin() + static_cast<std::ptrdiff_t>(band.firstRow) * 512);
    return true;
  }));
  std::set<uint16_t> levels;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const int byte = map_->heights[i];
    if (byte < 7) {
      // Sea has a single level in the fine heights, 192, which is byte height 6.
      ASSERT_EQ(words[i], 6 * 32) << "point " << i;
    } else {
      // Half a byte step for rounding plus one fine step: byte 100 accepts words from 3183 to
      // 3217.
      ASSERT_NEAR(words[i] / 32.0, byte, 0.5 + 1.0 / 32) << "point " << i;
    }
    levels.insert(words[i]);
  }
  // Bytes merely multiplied by 32 could give no more than 256 levels, so this shows that the extra
  // bits carry detail.
  EXPECT_GT(levels.size(), 4000u);

  // Written as height.png, the viewer reads them back as they were.
  std::string folder = (std::filesystem::temp_directory_path() / "flyover-gen16-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so folder holds the real name from here on.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::string error;
  TerrainPairWriter writer(folder, 512, 256, HeightDepth::kSixteen);
  // The whole map goes in as one band, first row 0 with 256 rows. The chain stops at the first
  // call that fails, and error then tells why.
  ASSERT_TRUE(writer.Start(error) && writer.Write({0, 256, words, map_->bgr}, error) && writer.Finish(error)) << error;
  terrain::TerrainRenderer r;
  ASSERT_TRUE(r.LoadTerrain(folder)) << r.loadError;
  ASSERT_TRUE(r.fineHeights);
  for (auto [x, y] : {std::pair{0, 0}, {511, 0}, {0, 255}, {300, 100}}) {
    // Clearing the low eight bits gives the corner of the 256-point tile: (300, 100) lies in the
    // tile at (256, 0).
    const terrain::Sample* grid = r.TileGrid(terrain::kLevelCount - 1, x & ~255, y & ~255);
    // The low eight bits are the place within the tile, 44 and 100 for (300, 100). Rows are
    // GridSide apart, which need not be 256.
    const std::size_t i = static_cast<std::size_t>(y & 255) * terrain::GridSide(terrain::kLevelCount - 1) + (x & 255);
    EXPECT_EQ(r.FineHeights(grid)[i], words[static_cast<std::size_t>(y) * 512 + x]) << x << "," << y;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(GeneratedMap, WrittenFilesLoadIntoTheViewerUnchanged) {
  std::string folder = (std::filesystem::temp_directory_path() / "flyover-gen-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // This folder does not exist yet, so the writer has to create it.
  const std::filesystem::path dir = std::filesystem::path(folder) / "nested";
  std::string error;
  ASSERT_TRUE(WriteTerrainPair(*map_, dir, error)) << error;

  terrain::TerrainRenderer r;
  ASSERT_TRUE(r.LoadTerrain(dir)) << r.loadError;
  EXPECT_EQ(r.mapWidth, 512);
  EXPECT_EQ(r.mapHeight, 256);
  for (auto [x, y] : {std::pair{0, 0}, {511, 0}, {0, 255}, {300, 100}}) {
    const std::size_t i = static_cast<std::size_t>(y) * 512 + x;
    // A sample packs height in the top byte, then the third, second and first colour bytes: height
    // 100 with colours 10, 20, 30 gives 0x641E140A. Widening first keeps a height of 128 or more
    // from shifting into the sign bit of an int.
    const uint32_t expected = uint32_t{map_->heights[i]} << 24 | uint32_t{map_->bgr[3 * i + 2]} << 16 |
                              uint32_t{map_->bgr[3 * i + 1]} << 8 | map_->bgr[3 * i];
    const terrain::Sample* grid = r.TileGrid(terrain::kLevelCount - 1, x & ~255, y & ~255);
    EXPECT_EQ(grid[(y & 255) * terrain::GridSide(terrain::kLevelCount - 1) + (x & 255)], expected);
  }
  std::filesystem::remove_all(folder);
}

TEST(GeneratorFiles, UnwritableFolderIsReported) {
  const MapImages tiny = GenerateTerrain(256, 256, 1);
  std::string error;
  // Folders cannot be made under /proc even by root, so the failure does not depend on who runs
  // the test.
  EXPECT_FALSE(WriteTerrainPair(tiny, "/proc/flyover-cannot-be-here", error));
  EXPECT_NE(error.find("/proc/flyover-cannot-be-here"), std::string::npos) << error;
}

}  // namespace
}  // namespace generator
