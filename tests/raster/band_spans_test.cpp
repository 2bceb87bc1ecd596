// band_spans_test.cpp -- what a band may take as certain about the tops of the columns it follows.
#include "render/band_spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "raster_fixture.h"

namespace render {
namespace {

using BandSpansTest = RasterTest;

// Only the band's own tops and the halo's lower bounds are certain: a halo column's upper bound and
// another band's tops may not stop a line's test. The band holds its own tops in `lower` while it
// draws, so the renderer's tops say nothing to it. Columns beyond the halo are none of the band's
// concern: they neither stop the test nor count as low.
TEST_F(BandSpansTest, FirstColumnNotAboveTrustsOnlyCertainTops) {
  // Every column at the top of the frame, as another band may have drawn it, and the scratch as an
  // earlier frame may have left it.
  const int32_t frameTop = renderer->geometry.top;
  std::fill(renderer->columnTop.begin(), renderer->columnTop.end(), frameTop);
  std::vector<int32_t> lowerBounds(renderer->columnTop.size(), frameTop);
  std::vector<int32_t> upperBounds(renderer->columnTop.size(), frameTop);
  int32_t* const lower = lowerBounds.data();
  int32_t* const upper = upperBounds.data();
  const ColumnBand band = MakeColumnBand(100, 200, kBandHalo, renderer->geometry.width);  // follows columns 68 to 231
  BandSpans spans(*renderer, band, lower, upper);
  std::fill(lower + 100, lower + 200, 800);
  std::fill(lower + 68, lower + 100, 600);
  std::fill(lower + 200, lower + 232, 700);
  std::fill(upper + 68, upper + 232, 1500);
  lower[80] = 300;

  struct Case {
    int32_t first, last, top, expected;
  };
  const Case cases[] = {
      {50, 150, 0, 151},     // begins beyond the halo, every followed column above
      {50, 150, 400, 80},    // begins beyond the halo, then the one low halo column
      {82, 150, 500, 151},   // every column above
      {70, 150, 500, 80},    // the one low halo column
      {82, 150, 650, 82},    // the halo's lower bound, not its upper
      {120, 231, 750, 200},  // the right halo's lower bound
      {120, 240, 600, 241},  // every followed column above, then beyond the halo
      {10, 60, 0, 61},       // wholly beyond the halo
      {150, 199, 900, 150},  // the band's own top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " to " << c.last << " above " << c.top);
    EXPECT_EQ(spans.FirstColumnNotAbove(c.first, c.last, c.top), c.expected);
  }
}

// A span with an end beyond the halo may or may not be drawn; the band must give up (be flagged)
// only when drawing it would raise one of its own columns, wherever its unknown end lies.
TEST_F(BandSpansTest, SpanOfUnknownFateFlagsOnlyWhenItWouldRaiseTheBand) {
  struct Case {
    int32_t prevCol, prevTop, col, newTop;
    bool flagged;
  };
  const Case cases[] = {
      {190, 700, 250, 900, false},   // rises, but stays below the band's tops up to column 199
      {190, 700, 250, 1800, true},   // crosses the band's top at column 196
      {20, 1800, 104, 700, false},   // falls from beyond the left halo, below the band's tops
      {20, 1900, 110, 700, true},    // stands above them at the band's first columns
      {20, 1900, 100, 700, false},   // ends where the band begins: none of its columns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.prevCol << "," << c.prevTop << " to " << c.col << "," << c.newTop);
    std::vector<int32_t> lower(renderer->columnTop.size());
    std::vector<int32_t> upper(renderer->columnTop.size());
    BandSpans spans(*renderer, MakeColumnBand(100, 200, kBandHalo, renderer->geometry.width), lower.data(),
                    upper.data());
    std::fill(lower.begin() + 100, lower.begin() + 200, 800);
    spans.Span(c.prevCol, c.prevTop, c.col, c.newTop, 0, 100.0);
    EXPECT_EQ(spans.Flagged(), c.flagged);
  }
}

}  // namespace
}  // namespace render
