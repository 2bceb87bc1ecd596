// line_occlusion_test.cpp -- the columns and the largest top a stretch of a line can reach.
#include "render/line_occlusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace render {
namespace {

// Walks the stretch as the rasteriser does, the first visible sample in double precision and the
// lateral in single precision from there on, to where the line ends; every sample on the way must
// land within the reach. Random lines of every direction and cell size cross the side limits, the
// near limit and the frame's edges, over ground above and below the eye, of whole heights and of
// 16-bit ones with fractions.
TEST(LineOcclusion, EverySampleOfAWalkedStretchLiesWithinItsReach) {
  std::mt19937 random(12);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int32_t walked = 0;
  for (int32_t line = 0; line < 20000; ++line) {
    const float eyeHeight = 60.0f + 300.0f * static_cast<float>(unit(random));
    const Projection projection =
        MakeProjection(terrain::MakeFrameGeometry(640, 480), input::CameraState{0.0f, 0.0f, eyeHeight, 0.0f, 340});
    const double angle = 2.0 * std::numbers::pi * unit(random);
    const double cell = std::ldexp(1.0, static_cast<int>(6.0 * unit(random)));
    const LineStretch stretch{-200.0 + 3000.0 * unit(random), -1500.0 + 3000.0 * unit(random),
                              static_cast<float>(std::cos(angle) * cell), static_cast<float>(std::sin(angle) * cell),
                              1 + static_cast<int32_t>(256.0 * unit(random)),
                              std::floor(2048.0 * unit(random)) / 8.0};  // whole heights and fractions
    const LineReach reach = ReachOf(projection, stretch);
    SCOPED_TRACE(testing::Message() << "line " << line);

    double depth = stretch.depth;
    double lateral = stretch.lateral;
    int32_t k = 0;
    while (k < stretch.count && !projection.Visible(depth, lateral)) {
      depth += stretch.stepDepth;
      lateral += stretch.stepLateral;
      ++k;
    }
    float walkLateral = static_cast<float>(lateral);
    for (bool first = true; k < stretch.count; ++k, first = false) {
      if (!first) {
        depth += stretch.stepDepth;
        walkLateral += static_cast<float>(stretch.stepLateral);
      }
      const double sampleLateral = first ? lateral : double{walkLateral};
      if (!projection.Visible(depth, sampleLateral)) break;
      const float inv = static_cast<float>(1.0 / depth);
      const int32_t column = std::max(projection.Column(inv, sampleLateral), 0);
      if (column >= projection.width) break;
      ASSERT_GE(column, reach.first);
      ASSERT_LE(column, reach.last);
      ASSERT_LE(projection.Top(stretch.highest, inv), reach.largestTop);
      ++walked;
    }
  }
  EXPECT_GT(walked, 100000);  // most lines show in part
}

}  // namespace
}  // namespace render
