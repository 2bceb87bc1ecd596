// whole_scale_test.cpp -- which window sizes show the page at a whole factor, bars included, and
// the largest --scale that fits the screen.
#include "platform/whole_scale.h"

#include <gtest/gtest.h>

namespace {

struct Fit {
  int32_t outputWidth;
  int32_t outputHeight;
  int32_t expected;
};

TEST(WholeScale, TheSmallerSideRatioDecides) {
  const Fit fits[] = {
      {640, 480, 1},    {1280, 960, 2},  {1920, 1440, 3},
      {1280, 1000, 2},  // width-bound: bars above and below
      {1400, 960, 2},   // height-bound: bars left and right
      {1000, 600, 0},   // 1.25
      {1920, 1080, 0},  // 2.25
      {1024, 768, 0},   // 1.6
      {639, 480, 0},    {320, 240, 0},   {0, 0, 0},
  };
  for (const Fit& fit : fits) {
    EXPECT_EQ(platform::WholeScale(fit.outputWidth, fit.outputHeight, 640, 480), fit.expected)
        << fit.outputWidth << " x " << fit.outputHeight;
  }
}

TEST(FittedPicture, FillsTheBoundSideAndCentresTheOther) {
  const struct {
    int32_t outputWidth;
    int32_t outputHeight;
    platform::Rect expected;
  } fits[] = {
      {640, 480, {0, 0, 640, 480}},     {1280, 960, {0, 0, 1280, 960}},
      {1000, 600, {100, 0, 900, 600}},  // height-bound: bars of 100 columns
      {1280, 1000, {0, 20, 1280, 980}},  // width-bound: bars of 20 rows
      {1920, 1080, {240, 0, 1680, 1080}},
      {1001, 601, {100, 0, 901, 601}},  // 801.33 columns, rounded down
      {0, 480, {}},
  };
  for (const auto& fit : fits) {
    const platform::Rect r = platform::FittedPicture(fit.outputWidth, fit.outputHeight, 640, 480);
    EXPECT_TRUE(r.left == fit.expected.left && r.top == fit.expected.top && r.right == fit.expected.right &&
                r.bottom == fit.expected.bottom)
        << fit.outputWidth << " x " << fit.outputHeight << ": " << r.left << "," << r.top << " " << r.right << ","
        << r.bottom;
  }
}

// A --scale that would put the window beyond the screen's usable area comes down to one that fits.
TEST(FittingScale, IsCappedToWhatFitsTheScreen) {
  const struct {
    int32_t requested, width, height, areaWidth, areaHeight, scale;
  } cases[] = {
      {3, 640, 480, 1920, 1050, 2}, {2, 640, 480, 1920, 1050, 2}, {8, 640, 480, 3840, 2100, 4},
      {2, 640, 480, 1024, 768, 1},  {4, 1920, 1080, 1920, 1080, 1}, {1, 1920, 1080, 1280, 1024, 1},
      {8, 64, 64, 1000, 300, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::FittingScale(c.requested, c.width, c.height, c.areaWidth, c.areaHeight), c.scale)
        << c.requested << " x " << c.width << "x" << c.height << " on " << c.areaWidth << "x" << c.areaHeight;
  }
}

}  // namespace
