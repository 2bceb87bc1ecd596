// void_fill_test.cpp -- voids far wider than GDAL's search still end up between the heights
// around them; a map with no value at all is refused.
#include <gtest/gtest.h>

#include <cmath>

#include "dataset.h"
#include "void_fill.h"

namespace importer {
namespace {

// Known heights only in a strip at the west (100 m) and one at the east (300 m) edge.
Heights Strips(int32_t width, int32_t height) {
  Heights h(width, height, 1, NAN);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      *h.At(x, y) = 100.0f;
      *h.At(width - 1 - x, y) = 300.0f;
    }
  }
  return h;
}

TEST(VoidFill, AVoidWiderThanTheSearchLiesBetweenItsShores) {
  StartGdal();
  ProgressBar quiet(stderr, false);
  Heights h = Strips(900, 300);
  std::string error;
  ASSERT_TRUE(FillVoids(h, false, 0.0f, {&quiet, 0.0, 1.0, "voids"}, error)) << error;
  for (int32_t y = 0; y < h.height; ++y) {
    for (int32_t x = 0; x < h.width; ++x) {
      ASSERT_FALSE(std::isnan(*h.At(x, y))) << x << "," << y;
      ASSERT_GE(*h.At(x, y), 100.0f) << x << "," << y;
      ASSERT_LE(*h.At(x, y), 300.0f) << x << "," << y;
    }
  }
  EXPECT_LT(*h.At(300, 150), *h.At(600, 150));
}

TEST(VoidFill, AMapWithoutAnyValueIsRefused) {
  ProgressBar quiet(stderr, false);
  std::string error;
  Heights nothing(64, 16, 1, NAN);
  EXPECT_FALSE(FillVoids(nothing, false, 0.0f, {&quiet, 0.0, 1.0, "voids"}, error));
  EXPECT_EQ(error, "holds no elevation at all where the terrain lies");
}

}  // namespace
}  // namespace importer
