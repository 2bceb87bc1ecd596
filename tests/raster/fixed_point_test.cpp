// fixed_point_test.cpp -- the 16.16 conversion: floor, ties to even just below integers, full range.
#include "render/fixed_point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render {
namespace {

// Checks FixedFloor on a table of doubles and on float arguments: a value goes to the nearest
// 1/65536, ties to even, and only then down to a whole number.
TEST(FixedFloor, RoundsThroughSixteenFractionBits) {
  const double below = std::ldexp(1.0, -17);  // half of one 16.16 step
  struct Case {
    double v;
    int32_t expected;
  };
  // 3 - 2^-17 is 196607.5 steps, a tie that goes to the even 196608, so the result is 3; 3 - 2^-16
  // is exactly 196607 steps and floors to 2.
  const Case cases[] = {
      {-0.5, -1},          {-3.0, -3},          {3.0, 3},
      {2.999, 2},          {3.0 - below, 3},    {3.0 - 2 * below, 2},
      {-3.0 - below, -3},  {-3.0 - 2 * below, -4}, {below, 0},
      {3 * below, 0},      {-below, 0},         {175.83855, 175},
      {-175.83855, -176},  {-38333.4, -38334},  {40000.75, 40000},
      {-2.0e9, -2000000000}, {2147483647.0, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(FixedFloor(c.v), c.expected);
  }
}

TEST(FixedFloor, FloatArgumentsRoundAsInSinglePrecision) {
  EXPECT_EQ(FixedFloor(-0.5f), -1);
  EXPECT_EQ(FixedFloor(-3.0f), -3);
  EXPECT_EQ(FixedFloor(1.0f - std::ldexp(1.0f, -17)), 1);
  EXPECT_EQ(FixedFloor(1.0f - std::ldexp(1.0f, -16)), 0);
  EXPECT_EQ(FixedFloor(-100000.25f), -100001);
}

}  // namespace
}  // namespace render
