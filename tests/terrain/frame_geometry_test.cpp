// frame_geometry_test.cpp -- the view constants of a frame size and a field of view.
#include "terrain/frame_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "terrain/view_constants.h"

namespace terrain {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

TEST(FrameGeometry, TheClassicPageHasTheClassicConstants) {
  const FrameGeometry g = MakeFrameGeometry(640, 480);
  EXPECT_TRUE(g.classic);
  EXPECT_EQ(g.width, 1280);
  EXPECT_EQ(g.centre, 640);
  EXPECT_EQ(g.top, 1920);
  EXPECT_EQ(g.halfFov, kHalfFov);
  EXPECT_EQ(g.projScale, kProjScale);
  EXPECT_EQ(g.sinHalfFov, kSinHalfFov);
  EXPECT_EQ(g.cosHalfFov, kCosHalfFov);
  EXPECT_EQ(g.lodScale, 1280.0);
}

// The classic vertical field is kept: a 4:3 page of any size sees the classic 40 degrees across,
// a wider one more, up to 120; rows per unit of height stay proportional to the page's height.
TEST(FrameGeometry, TheDefaultViewKeepsTheVerticalFieldOfView) {
  const struct {
    int32_t width, height;
    double degreesAcross;
  } cases[] = {
      {1280, 960, 40.0},   {320, 240, 40.0},   {1920, 1080, 51.774}, {2560, 1080, 65.810},
      {7680, 1080, 120.0}, {1080, 1920, 17.459}, {64, 7680, 0.261},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const FrameGeometry g = MakeFrameGeometry(c.width, c.height);
    EXPECT_FALSE(g.classic);
    EXPECT_NEAR(2.0 * g.halfFov / kDegree, c.degreesAcross, 0.01);
    EXPECT_EQ(g.projScale, static_cast<float>(1.0 / std::tan(double{g.halfFov})));
    const double rowsPerUnit = g.centre * double{g.projScale} / 2.0;  // page rows a unit spans at depth 1
    if (c.degreesAcross < 120.0) {
      EXPECT_NEAR(rowsPerUnit / c.height, 320.0 * kProjScale / 480.0, 1e-3);
    }
    // The level of detail follows the columns a unit spans.
    EXPECT_DOUBLE_EQ(g.lodScale, 1280.0 * (g.centre * double{g.projScale}) / (640.0 * kProjScale));
  }
}

TEST(FrameGeometry, AFieldOfViewAskedForHoldsAtEverySize) {
  for (const double degrees : {20.0, 40.0, 90.0, 120.0}) {
    const FrameGeometry g = MakeFrameGeometry(640, 480, degrees);
    EXPECT_FALSE(g.classic) << degrees;  // even at 40: the classic page is the default view only
    EXPECT_FLOAT_EQ(g.halfFov, static_cast<float>(degrees / 2.0 * kDegree));
    EXPECT_EQ(MakeFrameGeometry(1920, 1080, degrees).halfFov, g.halfFov);
  }
}

// Rows 240 to 480 of the classic page are the same share of any page's rows, to the nearest row.
TEST(FrameGeometry, TheHorizonKeepsItsShareOfTheRows) {
  const struct {
    int32_t height, horizon, row;
  } cases[] = {
      {480, 240, 240}, {480, 341, 341}, {480, 480, 480}, {1080, 240, 540}, {1080, 340, 765},
      {1080, 341, 767}, {1080, 480, 1080}, {64, 340, 45}, {7680, 479, 7664},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HorizonRow(MakeFrameGeometry(640, c.height), c.horizon), c.row) << c.height << ", " << c.horizon;
  }
}

// The sweep covers every column once, in steps whose ends only grow, from the left limit.
TEST(FrameGeometry, TheSkySweepReachesEveryColumn) {
  for (const auto& size : {std::pair{640, 480}, std::pair{2560, 1080}, std::pair{77, 500}}) {
    for (const double degrees : {0.0, 120.0}) {
      const FrameGeometry g = MakeFrameGeometry(size.first, size.second, degrees);
      const std::vector<SweepStep> steps = SkySweep(g);
      ASSERT_FALSE(steps.empty());
      EXPECT_EQ(steps.front().angle, -g.halfFov);
      EXPECT_EQ(steps.back().columnEnd, g.width);
      for (std::size_t k = 1; k < steps.size(); ++k) ASSERT_GE(steps[k].columnEnd, steps[k - 1].columnEnd);
    }
  }
}

}  // namespace
}  // namespace terrain
