// sky_test.cpp -- the sun glow, the haze band and what DrawSky puts in the columns.
#include "render/sky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "raster_fixture.h"
#include "render/colours.h"
#include "render/column_span_writer.h"
#include "terrain/view_constants.h"

namespace render {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

TEST(SkyGlow, SunAmountAndGlowColourByAngleFromTheSun) {
  struct Case {
    double degrees;
    int32_t sun;
    uint32_t glow;
  };
  const Case cases[] = {
      {0, 256, 0xFFFFFF}, {30, 60, 0x6FADDA},  {-30, 60, 0x6FADDA},     {45, 8, 0x4898D0},
      {60, 0, kSkyColour}, {90, 0, kSkyColour}, {135, 0, kSkyColour}, {180, 0, kSkyColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const int32_t sun = SunAmount(c.degrees * kDegree);
    EXPECT_EQ(sun, c.sun);
    EXPECT_EQ(GlowColour(sun), c.glow);
  }
}

TEST(SkyGlow, BandColoursForBothExtremesOfTheGlow) {
  struct Case {
    int32_t u;
    uint32_t underSky;
    uint32_t underWhite;
  };
  const Case cases[] = {
      {258, 0x84FAFF, 0x83F9FF}, {256, 0x84FAFF, 0x84FAFF}, {128, 0x63C7E7, 0xC1FCFF}, {20, 0x489CD2, 0xF5FEFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    EXPECT_EQ(BandColour(kSkyColour, c.u), c.underSky);
    EXPECT_EQ(BandColour(0xFFFFFF, c.u), c.underWhite);
  }
}

TEST(SkyGlow, TheSweepStartsAtColumnZero) {
  const terrain::FrameGeometry classic = terrain::MakeFrameGeometry(640, 480);
  EXPECT_EQ(terrain::SweepColumnEnd(classic, -terrain::kHalfFov), 0);
  EXPECT_EQ(terrain::SweepColumnEnd(classic, 0.0f), 640);
  EXPECT_GE(terrain::SweepColumnEnd(classic, terrain::kHalfFov), 1279);
}

using DrawSkyTest = RasterTest;

// Facing away from the sun, so every column's glow is the plain sky colour.
constexpr float kAwayFromSun = 0.78539819f;

TEST_F(DrawSkyTest, HazeToTheHorizonThenTwoRowBands) {
  for (const int32_t horizon : {340, 341, 480, 240}) {
    SCOPED_TRACE(horizon);
    SetView(0, 0, kAwayFromSun, 0, horizon);
    for (int32_t& top : renderer->columnTop) top = 0;
    DrawSky(*renderer);
    for (const int32_t column : {0, 1, 640, 1279}) {
      SCOPED_TRACE(column);
      EXPECT_EQ(renderer->columnTop[column], 1920);
      for (int32_t row = 0; row < renderer->geometry.height; ++row) {
        // The band that fills row `row` ends at j, the first of horizon + 2, horizon + 4, ... above it.
        const int32_t j = horizon + 2 * ((row - horizon) / 2 + 1);
        const uint32_t expected = row < horizon ? kHazeColour : BandColour(kSkyColour, horizon + 260 - j);
        ASSERT_EQ(Pixel(row, column), expected) << "row " << row;
      }
    }
  }
}

TEST_F(DrawSkyTest, TheTopBandAtHorizon340HasWeight120) {
  SetView(0, 0, kAwayFromSun, 0, 340);
  DrawSky(*renderer);
  EXPECT_EQ(Pixel(479, 900), BandColour(kSkyColour, 120));
  EXPECT_EQ(Pixel(478, 900), BandColour(kSkyColour, 120));
  EXPECT_EQ(Pixel(340, 900), BandColour(kSkyColour, 258));
  EXPECT_EQ(Pixel(339, 900), kHazeColour);
}

// On a page of any height the haze reaches the horizon's row and the band keeps the classic
// page's share of the rows: at the top its weight on the haze is the classic top row's, to within
// the classic rows one band of 2 rows spans and the one a row's rounding makes.
TEST_F(DrawSkyTest, TheBandKeepsItsShareOfTheRowsAtEveryHeight) {
  const struct {
    int32_t horizon;
    int32_t topWeight;  // on the classic page; none for a horizon at the top
  } horizons[] = {{240, 20}, {340, 120}, {480, -1}};
  for (const int32_t height : {1080, 721, 64}) {
    ASSERT_TRUE(renderer->SetFrameSize(640, height));
    for (const auto& h : horizons) {
      SCOPED_TRACE(testing::Message() << height << " rows, horizon " << h.horizon);
      SetView(0, 0, kAwayFromSun, 0, h.horizon);
      for (int32_t& top : renderer->columnTop) top = 0;
      DrawSky(*renderer);
      const int32_t horizonRow = terrain::HorizonRow(renderer->geometry, h.horizon);
      EXPECT_EQ(renderer->columnTop[700], 4 * height);
      EXPECT_EQ(Pixel(horizonRow - 1, 700), kHazeColour);
      const uint32_t top = Pixel(height - 1, 700);
      if (h.topWeight < 0) {
        EXPECT_EQ(top, kHazeColour);
        continue;
      }
      const int32_t slack = 2 * 480 / height + 1;
      bool classicWeight = false;
      for (int32_t u = h.topWeight - slack; u <= h.topWeight + slack; ++u) {
        classicWeight = classicWeight || top == BandColour(kSkyColour, u);
      }
      EXPECT_TRUE(classicWeight) << std::hex << top;
    }
  }
}

TEST_F(DrawSkyTest, TheGlowFollowsTheColumnsCompassDirection) {
  // The sun lies 10 degrees toward column 0 of the heading: about column 330.
  SetView(0, 0, static_cast<float>(terrain::kSunHeading + 10 * kDegree), 0, 240);
  DrawSky(*renderer);
  const auto red = [&](int32_t column) { return Pixel(479, column) >> 16; };
  EXPECT_GT(red(330), red(640));
  EXPECT_GT(red(640), red(950));
  EXPECT_GT(red(330), red(0));
}

TEST_F(DrawSkyTest, ColumnsAlreadyFullAreLeftAlone) {
  SetView(0, 0, kAwayFromSun, 0, 340);
  renderer->columnTop[500] = 1920;
  for (int32_t row = 0; row < renderer->geometry.height; ++row) SetPixel(row, 500, 0x010203);
  renderer->columnTop[501] = 1000;  // terrain up to row 250
  DrawSky(*renderer);
  for (int32_t row = 0; row < renderer->geometry.height; ++row) ASSERT_EQ(Pixel(row, 500), 0x010203u);
  EXPECT_EQ(Pixel(249, 501), 0u);
  EXPECT_EQ(Pixel(250, 501), kHazeColour);
}

// Above terrain that stops anywhere, even inside a pixel row, DrawSky leaves each column as the
// plain sequence of calls does: haze to the horizon, every band in turn, then the sky. The
// sequence fills the column next to each one beforehand; DrawSky then finds it full.
TEST_F(DrawSkyTest, ColumnsOverTerrainMatchTheCallByCallSequence) {
  const int32_t horizon = 341;
  const int32_t terrainTops[] = {0, 1000, 1364, 1367, 1403, 1404, 1917, 1920};
  SetView(0, 0, kAwayFromSun, 0, horizon);
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t column = 100 + 50 * i;
    for (const int32_t c : {column, column + 1}) {
      FillColumnSpan(*renderer, c, 0x405060, terrainTops[i] - 1);
      FillColumnSpan(*renderer, c, 0x102030, terrainTops[i]);
    }
    FillColumnSpan(*renderer, column + 1, kHazeColour, 4 * horizon);
    for (int32_t j = horizon; j < 482; j += 2) {
      FillColumnSpan(*renderer, column + 1, BandColour(kSkyColour, horizon + 260 - j), 4 * std::min(j, 480));
    }
    FillColumnSpan(*renderer, column + 1, kSkyColour, 1920);
  }
  DrawSky(*renderer);
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t column = 100 + 50 * i;
    SCOPED_TRACE(terrainTops[i]);
    EXPECT_EQ(renderer->columnTop[column], 1920);
    EXPECT_EQ(ColumnCarry(*renderer, column), 0u);
    for (int32_t row = 0; row < renderer->geometry.height; ++row) {
      ASSERT_EQ(Pixel(row, column), Pixel(row, column + 1)) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace render
