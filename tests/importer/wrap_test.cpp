// wrap_test.cpp -- where the viewer repeats the map: blend leaves no seam, mirror makes a 2 x 2
// map, none keeps the cliff; and how much ground each reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "import_fixture.h"
#include "synthetic_sources.h"
#include "wrap_tile.h"

namespace importer_test {
namespace {

using importer::WrapMode;

constexpr int32_t kOut = 512;

// Mean absolute step of one channel between neighbouring columns (or rows): across the wrap, the
// largest between two neighbours inside, and the mean of those inside.
struct Steps {
  double seam = 0.0;
  double largestInside = 0.0;
  double meanInside = 0.0;
};

Steps StepsOf(const std::vector<uint8_t>& pixels, int32_t stride, bool acrossX) {
  const auto at = [&](int32_t x, int32_t y) {
    return static_cast<int>(pixels[(static_cast<std::size_t>(y) * kOut + x) * stride]);
  };
  Steps steps;
  for (int32_t k = 0; k < kOut; ++k) {
    const int32_t next = (k + 1) % kOut;
    double sum = 0.0;
    for (int32_t line = 0; line < kOut; ++line) {
      sum += acrossX ? std::abs(at(next, line) - at(k, line)) : std::abs(at(line, next) - at(line, k));
    }
    const double mean = sum / kOut;
    if (next == 0) {
      steps.seam = mean;
    } else {
      steps.largestInside = std::max(steps.largestInside, mean);
      steps.meanInside += mean / (kOut - 1);
    }
  }
  return steps;
}

class WrapImport : public testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = new TempDir; }
  static void TearDownTestSuite() { delete dir_; }
  static Imported Import(WrapMode wrap, bool colourPicture) {
    const std::filesystem::path tile = dir_->Path() / "N46E007.hgt";
    if (!std::filesystem::exists(tile)) WriteTile(dir_->Path(), 46, 7, 1201, "hgt");
    importer::ImportOptions options = EightBitOptions(tile, kOut, wrap);
    if (colourPicture) options.colour = {WriteMarkedColourPng(dir_->Path(), 1201, 1201, 100, 900, 40)};
    return ImportAndLoad(options);
  }
  static TempDir* dir_;
};

TempDir* WrapImport::dir_ = nullptr;

TEST_F(WrapImport, BlendLeavesNoSeamInHeightsOrColoursWhereNoneLeavesACliff) {
  const Imported blend = Import(WrapMode::kBlend, false);
  const Imported none = Import(WrapMode::kNone, false);
  ASSERT_TRUE(blend.ok) << blend.error;
  ASSERT_TRUE(none.ok) << none.error;
  for (bool acrossX : {true, false}) {
    SCOPED_TRACE(acrossX ? "across x" : "across y");
    const Steps height = StepsOf(blend.images.heights, 1, acrossX);
    EXPECT_LE(height.seam, height.largestInside);
    for (int channel = 0; channel < 3; ++channel) {
      const std::vector<uint8_t> one(blend.images.bgr.begin() + channel, blend.images.bgr.end());
      const Steps colour = StepsOf(one, 3, acrossX);
      EXPECT_LE(colour.seam, colour.largestInside) << "channel " << channel;
    }
  }
  // The tile's west is sea and its east high land: unblended, that is a cliff.
  const Steps cliff = StepsOf(none.images.heights, 1, true);
  EXPECT_GT(cliff.seam, 20.0 * cliff.largestInside);
}

TEST_F(WrapImport, MirrorMakesATwoByTwoMapOfTheTileAndItsMirrorImages) {
  const Imported mirror = Import(WrapMode::kMirror, true);
  ASSERT_TRUE(mirror.ok) << mirror.error;
  ASSERT_EQ(mirror.images.width, kOut);
  ASSERT_EQ(mirror.images.height, kOut);
  for (int32_t y = 0; y < kOut; ++y) {
    for (int32_t x = 0; x < kOut; ++x) {
      ASSERT_EQ(mirror.Height(x, y), mirror.Height(kOut - 1 - x, y)) << x << "," << y;
      ASSERT_EQ(mirror.Height(x, y), mirror.Height(x, kOut - 1 - y)) << x << "," << y;
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(mirror.Bgr(x, y)[c], mirror.Bgr(kOut - 1 - x, kOut - 1 - y)[c]) << x << "," << y;
      }
    }
  }
  // Each quarter is the whole tile: sea in the west of the west half, land rising toward the middle.
  EXPECT_LT(mirror.Height(2, 100), 7);
  EXPECT_LT(mirror.Height(kOut - 3, 100), 7);
  EXPECT_GT(mirror.Height(kOut / 2, 100), mirror.Height(kOut / 4, 100));
}

TEST(WrapSizes, EachModeReadsTheGroundItNeedsAndTheDefaultFollowsTheData) {
  const struct {
    WrapMode wrap;
    int32_t output;
    int32_t working;
  } cases[] = {{WrapMode::kNone, 2048, 2048}, {WrapMode::kBlend, 2048, 2176}, {WrapMode::kMirror, 2048, 1024}};
  for (const auto& c : cases) {
    EXPECT_EQ(importer::WorkingSide(c.output, c.wrap), c.working);
    // Data of just the working side's resolution gets this output by default.
    EXPECT_EQ(importer::DefaultOutputSide(c.working + 20.0, c.wrap), c.output);
  }
  EXPECT_EQ(importer::DefaultOutputSide(3.0, WrapMode::kNone), 256);
  EXPECT_EQ(importer::DefaultOutputSide(30000.0, WrapMode::kNone), importer::kMaxDefaultSide);
}

}  // namespace
}  // namespace importer_test
