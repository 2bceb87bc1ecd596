// tile_rasteriser_test.cpp -- DrawTile on small synthetic tiles: where spans land, what is skipped,
// what is hidden, and that tiles of every quadrant and level cover the view without cracks.
#include "render/tile_rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>
#include <string>

#include "raster_fixture.h"
#include "render/span_colour.h"
#include "render/tile_traversal.h"
#include "terrain/view_constants.h"

namespace render {
namespace {

using TileRasteriser = RasterTest;

constexpr int32_t kTileX = 40 * 256;  // any origin stands for the one stored tile
constexpr int32_t kTileY = 40 * 256;
constexpr uint32_t kGrey = 0x808080;

void Draw(terrain::TerrainRenderer& renderer, int32_t quadrant, int32_t level, int32_t x, int32_t y) {
  const int32_t* t = kTileTraversal[quadrant];
  DrawTile(renderer, t[0], t[1], t[2], t[3], t[4], t[5], level, x, y);
}

TEST_F(TileRasteriser, SpansStartAtTheProjectedSample) {
  LoadMap([](int32_t, int32_t) { return uint8_t{100}; }, [](int32_t, int32_t) { return kGrey; });
  // Level 0: one line of two samples, at depth 1000 and laterals 100 and 356.
  SetView(kTileX - 1000, kTileY - 100, 0.0f, 150, 340);
  Draw(*renderer, 0, 0, kTileX, kTileY);

  EXPECT_EQ(renderer->columnTop[814], 0);
  EXPECT_EQ(renderer->columnTop[815], 1184);
  EXPECT_EQ(renderer->columnTop[1264], 1184);
  EXPECT_EQ(renderer->columnTop[1265], 0);  // the last sample's own column starts no span
  const uint32_t colour = SpanColour(0x64000000 | kGrey, 1000.0);
  EXPECT_NE(colour, kGrey);  // fogged by the sample's depth
  EXPECT_EQ(Pixel(0, 815), colour);
  EXPECT_EQ(Pixel(295, 815), colour);
  EXPECT_EQ(Pixel(296, 815), 0u);
}

TEST_F(TileRasteriser, SpanIsHiddenOnlyWhenBothEndsAreBelowTheirColumns) {
  renderer->columnTop[10] = 200;
  renderer->columnTop[11] = 0;  // lower in between does not matter
  renderer->columnTop[12] = 200;
  struct Case {
    int32_t prevTop;
    int32_t newTop;
    bool hidden;
  };
  const Case cases[] = {{100, 150, true}, {199, 199, true}, {200, 150, false}, {100, 200, false}, {300, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.prevTop << " to " << c.newTop);
    EXPECT_EQ(IsSpanHidden(renderer->columnTop.data(), 10, c.prevTop, 12, c.newTop), c.hidden);
  }
}

// Names the cases of a test by `prefix` and the parameter, as "quadrant2".
auto CaseNames(const char* prefix) {
  return [prefix](const testing::TestParamInfo<int32_t>& info) { return prefix + std::to_string(info.param); };
}

// Flat ground at height 0 except one tall sample on the nearest line, 5000 ahead. Samples are one
// unit apart across the view, about a third of a column: laterals 0, 1 and 2 share column 640.
class SameColumnSkip : public TileRasteriser, public testing::WithParamInterface<int32_t> {};

TEST_P(SameColumnSkip, OnlyTheFirstSampleOfAColumnIsDrawn) {
  const int32_t tallLateral = GetParam();
  LoadMap([&](int32_t x, int32_t y) { return uint8_t(x == 0 && y == 128 + tallLateral ? 255 : 0); },
          [](int32_t, int32_t) { return kGrey; });
  SetView(kTileX - 5000, kTileY + 128, 0.0f, 150, 340);
  Draw(*renderer, 0, 8, kTileX, kTileY);
  // Flat ground at this distance stands at 1254 to 1259; the tall sample at 1433.
  if (tallLateral == 1) {
    EXPECT_LT(renderer->columnTop[640], 1300);  // shares column 640 with lateral 0: skipped
    EXPECT_LT(renderer->columnTop[641], 1300);
  } else {
    EXPECT_LT(renderer->columnTop[640], 1300);  // lateral 3 opens column 641: its span starts there
    EXPECT_EQ(renderer->columnTop[641], 1433);
  }
}

INSTANTIATE_TEST_SUITE_P(TallSampleAtLateral, SameColumnSkip, testing::Values(1, 3),
                         CaseNames("lateral"));

// For each quadrant, a flat tile just ahead that fills the whole view. On the classic page no span
// reaches the last column; on any other a line that leaves the frame on the right draws up to it.
class QuadrantCoverage : public TileRasteriser, public testing::WithParamInterface<int32_t> {};

TEST_P(QuadrantCoverage, EveryColumnIsDrawnButTheClassicPagesLast) {
  const int32_t quadrant = GetParam();
  struct Placement {
    float x;
    float y;
    float heading;
  };
  const float pi = terrain::kPi;
  const Placement placements[4] = {
      {kTileX - 60, kTileY + 128, 0.0f},
      {kTileX + 128, kTileY - 60, pi / 2},
      {kTileX + 256 + 60, kTileY + 128, pi},
      {kTileX + 128, kTileY + 256 + 60, -pi / 2},
  };
  LoadMap([](int32_t, int32_t) { return uint8_t{0}; }, [](int32_t, int32_t) { return kGrey; });
  for (const int32_t pageWidth : {640, 960}) {
    ASSERT_TRUE(renderer->SetFrameSize(pageWidth, 480));
    const int32_t last = renderer->geometry.width - 1;
    for (const int32_t level : {8, 6}) {
      SCOPED_TRACE(testing::Message() << "page " << pageWidth << " wide, level " << level);
      const Placement& p = placements[quadrant];
      SetView(p.x, p.y, p.heading, 20, 340);
      for (int32_t& top : renderer->columnTop) top = 0;
      Draw(*renderer, quadrant, level, kTileX, kTileY);
      for (int32_t column = 0; column < last; ++column) {
        ASSERT_GT(renderer->columnTop[column], 0) << "column " << column;
      }
      if (renderer->geometry.classic) {
        EXPECT_EQ(renderer->columnTop[last], 0);  // only the sky reaches it
      } else {
        EXPECT_GT(renderer->columnTop[last], 0);
        EXPECT_EQ(renderer->columnTop[last + 1], 0);  // the column past the last stays as it was
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllQuadrants, QuadrantCoverage, testing::Values(0, 1, 2, 3),
                         CaseNames("quadrant"));

// At depth 56 a sample at lateral +-20.382334 lies just inside a side limit and projects, through
// rounding, to column 1280 or -1. The first ends its line; the second starts its line at column 0.
TEST_F(TileRasteriser, SamplesOnTheSideLimitsRoundOutsideTheFrame) {
  const float limitLateral = 20.382333755493164f;
  struct Case {
    const char* name;
    float viewY;  // puts sample 1 of the nearest line on the right limit, or sample 0 on the left
  };
  const Case cases[] = {{"right limit", 1.0f - limitLateral}, {"left limit", limitLateral}};
  LoadMap([](int32_t, int32_t) { return uint8_t{0}; }, [](int32_t, int32_t) { return kGrey; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetView(-56.0f, c.viewY, 0.0f, 20, 340);
    for (int32_t& top : renderer->columnTop) top = 0;
    Draw(*renderer, 0, 8, 0, 0);
    EXPECT_EQ(renderer->columnTop[renderer->geometry.width - 1], 0);
    for (int32_t row = 0; row < renderer->geometry.height; ++row) {
      ASSERT_EQ(Pixel(row, renderer->geometry.width - 1), 0u) << "row " << row;
    }
  }
  EXPECT_GT(renderer->columnTop[0], 0);
}

TEST_F(TileRasteriser, TilesOfDifferentLevelsMeetWithoutACrack) {
  LoadMap([](int32_t, int32_t) { return uint8_t{0}; }, [](int32_t, int32_t) { return kGrey; });
  // Two tiles side by side across the view, the coarse one toward column 0; their edge is at 640.
  SetView(kTileX - 100, kTileY + 256, 0.0f, 20, 340);
  Draw(*renderer, 0, 4, kTileX, kTileY);
  Draw(*renderer, 0, 8, kTileX, kTileY + 256);
  for (int32_t column = 400; column < 880; ++column) {
    ASSERT_GT(renderer->columnTop[column], 0) << "column " << column;
  }
}

TEST_F(TileRasteriser, NearTerrainHidesFarTerrain) {
  // A red ridge of height 120 on the nearest line, green ground of height 100 behind it. The
  // ridge reaches row 252; the farther tile's ground shows above it up to row 265.
  LoadMap([](int32_t x, int32_t) { return uint8_t(x == 0 ? 120 : 100); },
          [](int32_t x, int32_t) { return x == 0 ? 0xFF0000u : 0x00FF00u; });
  SetView(kTileX - 100, kTileY + 128, 0.0f, 130, 340);
  Draw(*renderer, 0, 8, kTileX, kTileY);
  Draw(*renderer, 0, 8, kTileX + 256, kTileY);
  for (int32_t column = 100; column < 1180; column += 97) {
    SCOPED_TRACE(column);
    EXPECT_GT(renderer->columnTop[column], 4 * 256);
    EXPECT_EQ(Pixel(0, column) & 0x00FF00u, 0u);  // only the ridge's red below its top
    EXPECT_EQ(Pixel(251, column) & 0x00FF00u, 0u);
    EXPECT_NE(Pixel(258, column) & 0x00FF00u, 0u);  // the far ground above it
  }
}

// A slope rising a quarter of a height unit a sample across the view, from height 100: with 16-bit
// heights the nearest line's top rises at every sample, where the 8-bit map of its whole heights
// stays level over four samples and then climbs a whole unit.
TEST_F(TileRasteriser, ASixteenBitSlopeRisesAtEverySampleWhereItsWholeHeightsStepUp) {
  const auto longestLevelRun = [&](bool fine) {
    renderer = std::make_unique<terrain::TerrainRenderer>();
    EXPECT_TRUE(renderer->SetFrameSize(terrain::kClassicPageWidth, terrain::kClassicPageHeight));
    const auto colour = [](int32_t, int32_t) { return kGrey; };
    if (fine) {
      LoadFineMap([](int32_t x, int32_t) { return static_cast<uint16_t>(32 * 100 + 8 * x); }, colour);
    } else {
      LoadMap([](int32_t x, int32_t) { return static_cast<uint8_t>(100 + x / 4); }, colour);
    }
    // Looking along +y from 300 units before the tile.
    SetView(kTileX + 128, kTileY - 300, static_cast<float>(std::numbers::pi / 2), 150, 340);
    Draw(*renderer, 1, 8, kTileX, kTileY);
    int32_t longest = 0;
    for (int32_t column = 300, run = 0; column < 980; ++column) {
      EXPECT_GE(renderer->columnTop[column - 1], renderer->columnTop[column]);  // rising toward column 0
      run = renderer->columnTop[column] == renderer->columnTop[column - 1] ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  };
  EXPECT_GE(longestLevelRun(false), 8);  // level over several samples
  EXPECT_LE(longestLevelRun(true), 4);   // level within one sample's span at most
}

// Only the height above the eye counts: ground 100 units above an 8-bit map's, under an eye 100
// units higher, projects to the same tops, also where it stands above 255.
TEST_F(TileRasteriser, SixteenBitHeightsAbove255StandAtTheirHeight) {
  const auto tops = [&](bool fine) {
    renderer = std::make_unique<terrain::TerrainRenderer>();
    EXPECT_TRUE(renderer->SetFrameSize(terrain::kClassicPageWidth, terrain::kClassicPageHeight));
    const auto height = [](int32_t x, int32_t y) { return 180 + (x * 7 + y * 3) % 70; };
    const auto colour = [](int32_t, int32_t) { return kGrey; };
    if (fine) {
      LoadFineMap([&](int32_t x, int32_t y) { return static_cast<uint16_t>(32 * (height(x, y) + 100)); }, colour);
    } else {
      LoadMap([&](int32_t x, int32_t y) { return static_cast<uint8_t>(height(x, y)); }, colour);
    }
    SetView(kTileX - 150, kTileY + 100, 0.2f, fine ? 360.0f : 260.0f, 340);
    Draw(*renderer, 0, 8, kTileX, kTileY);
    return renderer->columnTop;
  };
  const std::vector<int32_t> eight = tops(false);
  EXPECT_GT(*std::max_element(eight.begin(), eight.end()), 0);
  EXPECT_EQ(tops(true), eight);
}

}  // namespace
}  // namespace render
