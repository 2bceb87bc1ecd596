// column_span_writer_test.cpp -- quarter-row spans, the partial-row carry and the occlusion no-ops.
#include "render/column_span_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster_fixture.h"

namespace render {
namespace {

using ColumnSpanWriter = RasterTest;

constexpr int32_t kColumn = 7;

struct Written {
  int32_t row;
  uint32_t word;
};

struct Step {
  uint32_t colour;
  int32_t newTop;
  std::vector<Written> rows;  // rows of the column as they stand after the step
  uint32_t carry;
};

TEST_F(ColumnSpanWriter, WorkedSequenceOnOneColumn) {
  const Step steps[] = {
      {0x0000FF, 2, {{0, 0x0000FF}}, 0x000001FE},
      {0x00FF00, 9, {{0, 0x007F7F}, {1, 0x00FF00}, {2, 0}}, 0x0003FC00},
      {0xFF0000, 10, {{2, 0}}, 0x0FF3FC00},
      {0x102030, 20, {{2, 0x474F18}, {3, 0x102030}, {4, 0x102030}, {5, 0}}, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.newTop);
    FillColumnSpan(*renderer, kColumn, step.colour, step.newTop);
    for (const Written& w : step.rows) EXPECT_EQ(Pixel(w.row, kColumn), w.word) << "row " << w.row;
    EXPECT_EQ(ColumnCarry(*renderer, kColumn), step.carry);
    EXPECT_EQ(renderer->columnTop[kColumn], step.newTop);
  }
}

TEST_F(ColumnSpanWriter, NewTopAtOrBelowTheTopChangesNothing) {
  FillColumnSpan(*renderer, kColumn, 0x0000FF, 5);
  const uint32_t carry = ColumnCarry(*renderer, kColumn);
  for (const int32_t newTop : {5, 4, 0, -1, -40000}) {
    SCOPED_TRACE(newTop);
    FillColumnSpan(*renderer, kColumn, 0xFFFFFF, newTop);
    EXPECT_EQ(renderer->columnTop[kColumn], 5);
    EXPECT_EQ(ColumnCarry(*renderer, kColumn), carry);
    EXPECT_EQ(Pixel(0, kColumn), 0x0000FFu);
    EXPECT_EQ(Pixel(1, kColumn), 0u);  // its one sub-row so far is only in the carry
  }
}

TEST_F(ColumnSpanWriter, PartialRowsAreTheMeanOfTheirSubRows) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, int32_t>> spans;  // colour, newTop
    uint32_t row1;                                    // row 1 afterwards
    uint32_t carry;
  };
  const Case cases[] = {
      {"four white sub-rows", {{0x000000, 4}, {0xFFFFFF, 6}, {0xFFFFFF, 8}}, 0xFFFFFF, 0},
      {"three white over one black", {{0x000000, 4}, {0x000000, 5}, {0xFFFFFF, 8}}, 0xBFBFBF, 0},
      {"top 5 to 7 stays in the carry", {{0x000000, 4}, {0x0000FF, 5}, {0xFF0000, 7}}, 0x0000FF,
       0x000000FF | (2u * 255 << 20)},
      {"top 4 to 6, then another colour to 8", {{0x000000, 4}, {0x0000FF, 6}, {0x00FF00, 8}},
       0x007F7F, 0},
      {"top 4 to 6 is written provisionally", {{0x000000, 4}, {0x0000FF, 6}}, 0x0000FF, 0x1FE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [colour, newTop] : c.spans) FillColumnSpan(*renderer, kColumn, colour, newTop);
    EXPECT_EQ(Pixel(1, kColumn), c.row1);
    EXPECT_EQ(ColumnCarry(*renderer, kColumn), c.carry);
    FillColumnSpan(*renderer, kColumn, 0, 1920);  // finish the column: carry 0 again
    renderer->columnTop[kColumn] = 0;
  }
}

// A carry left over where the top was reset (a frame abandoned before the sky) overflows its
// fields on the next row start: each sum wraps modulo 1024 on its own, none spills into the next.
TEST_F(ColumnSpanWriter, CarryFieldsWrapOnTheirOwn) {
  FillColumnSpan(*renderer, kColumn, 0xFFFFFF, 1);  // one white sub-row in the carry
  renderer->columnTop[kColumn] = 0;
  FillColumnSpan(*renderer, kColumn, 0xFFFFFF, 2);  // adds four: 255 + 1020 = 1275, modulo 1024 251
  EXPECT_EQ(Pixel(0, kColumn), 0x3E3E3Eu);          // 251 >> 2 = 62 in every channel
  EXPECT_EQ(ColumnCarry(*renderer, kColumn), 0x1FE | (510u << 10) | (510u << 20));
}

TEST_F(ColumnSpanWriter, OneCallFillsAWholeColumn) {
  FillColumnSpan(*renderer, 0, 0x123456, 1920);
  for (int32_t row = 0; row < renderer->geometry.height; ++row) ASSERT_EQ(Pixel(row, 0), 0x123456u) << row;
  EXPECT_EQ(Pixel(0, 1), 0u);
  EXPECT_EQ(renderer->columnTop[0], 1920);
  EXPECT_EQ(ColumnCarry(*renderer, 0), 0u);
}

// The whole-row path the sky takes must leave exactly what the general writer leaves, whatever
// state the column is in: on a row boundary or inside a row, with or without a carry.
TEST_F(ColumnSpanWriter, WholeRowFillsMatchTheGeneralWriter) {
  struct Case {
    std::vector<std::pair<uint32_t, int32_t>> before;  // colour, newTop
    int32_t newTop;
  };
  const Case cases[] = {
      {{}, 8},                                 // empty column, whole rows
      {{{0x112233, 8}}, 1920},                 // row boundary, empty carry
      {{{0x112233, 8}}, 8},                    // no-op at the top
      {{{0x112233, 8}}, 4},                    // no-op below the top
      {{{0x112233, 6}}, 16},                   // inside a row: the carry completes it
      {{{0x112233, 6}}, 7},                    // inside a row, staying there
      {{{0x112233, 8}}, 10},                   // ends inside a row
      {{{0x112233, 5}, {0x445566, 8}}, 24},    // completed row, then whole rows
  };
  constexpr int32_t kGeneral = 100;
  constexpr int32_t kRows = 101;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newTop);
    for (const auto& [colour, newTop] : c.before) {
      FillColumnSpan(*renderer, kGeneral, colour, newTop);
      FillColumnSpan(*renderer, kRows, colour, newTop);
    }
    FillColumnSpan(*renderer, kGeneral, 0xABCDEF, c.newTop);
    FillColumnRows(*renderer, kRows, 0xABCDEF, c.newTop);
    EXPECT_EQ(renderer->columnTop[kRows], renderer->columnTop[kGeneral]);
    EXPECT_EQ(ColumnCarry(*renderer, kRows), ColumnCarry(*renderer, kGeneral));
    for (int32_t row = 0; row < renderer->geometry.height; ++row) {
      ASSERT_EQ(Pixel(row, kRows), Pixel(row, kGeneral)) << "row " << row;
    }
    for (const int32_t column : {kGeneral, kRows}) {
      FillColumnSpan(*renderer, column, 0, 1920);
      renderer->columnTop[column] = 0;
      for (int32_t row = 0; row < renderer->geometry.height; ++row) SetPixel(row, column, 0);
    }
  }
}

TEST_F(ColumnSpanWriter, SpanSlopeTruncatesTowardZero) {
  FillSpan(*renderer, 10, 100, 12, 93, 0x808080);  // -7 over 2 columns: slope -3
  EXPECT_EQ(renderer->columnTop[10], 100);
  EXPECT_EQ(renderer->columnTop[11], 97);
  EXPECT_EQ(renderer->columnTop[12], 0);
  FillSpan(*renderer, 20, 8, 23, 16, 0x808080);  // 8 over 3 columns: slope 2
  EXPECT_EQ(renderer->columnTop[20], 8);
  EXPECT_EQ(renderer->columnTop[21], 10);
  EXPECT_EQ(renderer->columnTop[22], 12);
  EXPECT_EQ(Pixel(1, 21), 0x808080u);
}

}  // namespace
}  // namespace render
