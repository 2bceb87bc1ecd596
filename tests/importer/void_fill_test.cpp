// void_fill_test.cpp -- voids of any size end up between the heights around them, a band of rows
// is filled exactly as the whole grid is, and a grid with no value at all is refused.
#include "void_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace importer {
namespace {

struct Grid {
  int32_t width;
  int32_t height;
  std::vector<float> values;

  float& At(int32_t x, int32_t y) { return values[static_cast<std::size_t>(y) * width + x]; }
};

// Every row gathered in blocks, as the first pass does.
VoidFill Gathered(const Grid& g) {
  VoidFill fill(g.width, g.height);
  for (int32_t first = 0; first < g.height; first += 2 * VoidFill::kBlockRows) {
    const int32_t count = std::min(2 * VoidFill::kBlockRows, g.height - first);
    fill.Gather(first, count, g.values.data() + static_cast<std::size_t>(first) * g.width);
  }
  return fill;
}

// The rows [first, first + count) of `g` filled the way the second pass does: their read range
// copied out, filled, and the rows asked for taken back.
std::vector<float> FilledRows(const VoidFill& fill, const Grid& g, int32_t first, int32_t count) {
  int32_t readFirst = 0;
  int32_t readCount = 0;
  fill.ReadRange(first, count, readFirst, readCount);
  std::vector<float> rows(g.values.begin() + static_cast<std::ptrdiff_t>(readFirst) * g.width,
                          g.values.begin() + static_cast<std::ptrdiff_t>(readFirst + readCount) * g.width);
  fill.Fill(readFirst, readCount, rows.data(), first, count);
  return {rows.begin() + static_cast<std::ptrdiff_t>(first - readFirst) * g.width,
          rows.begin() + static_cast<std::ptrdiff_t>(first - readFirst + count) * g.width};
}

TEST(VoidFill, AVoidOfAnySizeLiesBetweenItsShores) {
  // Known heights only in a strip at the west (100 m) and one at the east (300 m) edge.
  Grid g{900, 300, std::vector<float>(900 * 300, NAN)};
  for (int32_t y = 0; y < g.height; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      g.At(x, y) = 100.0f;
      g.At(g.width - 1 - x, y) = 300.0f;
    }
  }
  VoidFill fill = Gathered(g);
  ASSERT_TRUE(fill.Complete());
  const std::vector<float> all = FilledRows(fill, g, 0, g.height);
  for (int32_t y = 0; y < g.height; ++y) {
    for (int32_t x = 0; x < g.width; ++x) {
      const float v = all[static_cast<std::size_t>(y) * g.width + x];
      ASSERT_GE(v, 100.0f) << x << "," << y;
      ASSERT_LE(v, 300.0f) << x << "," << y;
    }
  }
  EXPECT_LT(all[150 * 900 + 300], all[150 * 900 + 600]);
}

TEST(VoidFill, ABandOfRowsIsFilledAsTheWholeGridIs) {
  // Rolling ground with a hole a third of the grid wide, a row of small ones, and voids at the edges.
  Grid g{256, 333, {}};
  for (int32_t y = 0; y < g.height; ++y) {
    for (int32_t x = 0; x < g.width; ++x) g.values.push_back(50.0f * std::sin(0.05f * x) + 0.3f * y);
  }
  for (int32_t y = 100; y < 210; ++y) {
    for (int32_t x = 60; x < 150; ++x) g.At(x, y) = NAN;
  }
  for (int32_t x = 0; x < g.width; x += 9) g.At(x, 40) = g.At(x, 41) = NAN;
  for (int32_t y = 0; y < 250; ++y) g.At(0, y) = NAN;
  for (int32_t x = 0; x < g.width; ++x) g.At(x, g.height - 1) = NAN;
  VoidFill fill = Gathered(g);
  ASSERT_TRUE(fill.Complete());
  EXPECT_FALSE(fill.HasVoids(300, 20));
  EXPECT_TRUE(fill.HasVoids(300, 33));
  const std::vector<float> whole = FilledRows(fill, g, 0, g.height);
  for (const auto& [first, count] :
       {std::pair{0, 64}, std::pair{64, 64}, std::pair{97, 50}, std::pair{190, 143}, std::pair{332, 1}}) {
    SCOPED_TRACE(std::to_string(first) + " + " + std::to_string(count));
    const std::vector<float> band = FilledRows(fill, g, first, count);
    ASSERT_EQ(
        std::memcmp(band.data(), whole.data() + static_cast<std::size_t>(first) * g.width, band.size() * sizeof(float)),
        0);
  }
  for (float v : whole) ASSERT_FALSE(std::isnan(v));
}

TEST(VoidFill, AGridWithoutAnyValueIsRefused) {
  Grid g{64, 16, std::vector<float>(64 * 16, NAN)};
  EXPECT_FALSE(Gathered(g).Complete());
}

}  // namespace
}  // namespace importer
