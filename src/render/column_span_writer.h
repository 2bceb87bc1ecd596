// column_span_writer.h -- the one place that writes render-target pixels: every span of terrain,
// haze and sky reaches `frame` through FillColumnSpan (or its forms for a run of columns, FillSpan,
// and for whole rows, FillColumnRows), which raises a render column to a new top, four sub-rows
// per pixel row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "terrain/terrain_renderer.h"

namespace render {

// The writer's own steps; inline so that the rasteriser's span loop holds them in registers.
// Nothing outside this header touches them.
namespace span_detail {

// A carry holds a column's channel sums of the filled sub-rows of its partial pixel row. Zero at
// start and never reset: every frame ends with each column it touched at the frame's top, a
// multiple of 4, which leaves its carry zero again. Held with a guard bit above each 10-bit sum
// (blue in bits 0..9, green 11..20, red 22..31), so that one addition and one mask add the three
// sums, each modulo 1024; ColumnCarry gives the packed form, blue, green and red in bits 0, 10 and 20.
constexpr uint32_t kFieldBits = 0x3FFu | (0x3FFu << 11) | (0x3FFu << 22);

// One sub-row of `colour` in carry form.
inline uint32_t Spread(uint32_t colour) {
  return (colour & 0xFFu) | ((colour & 0xFF00u) << 3) | ((colour & 0xFF0000u) << 6);
}

// Adds two carries field by field, each modulo 1024: a field's overflow lands in its guard bit,
// or beyond bit 31, and the mask drops it.
inline uint32_t AddFields(uint32_t a, uint32_t b) { return (a + b) & kFieldBits; }

// The mean of four sub-rows, rounded down per channel: each 10-bit sum shifted right by 2.
inline uint32_t Mean(uint32_t carry) {
  return ((carry >> 2) & 0xFFu) | ((carry >> 5) & 0xFF00u) | ((carry >> 8) & 0xFF0000u);
}

}  // namespace span_detail

// Where a frame's pixels lie: the render target, its strips `stripWords` apart (terrain::FrameIndex),
// and each column's carry.
struct PixelColumns {
  uint32_t* pixels;
  uint32_t* carries;
  std::ptrdiff_t stripWords;

  // The column's word in row 0; its rows are kStripColumns words apart. Columns are never negative.
  uint32_t* Column(int32_t column) const {
    const uint32_t c = static_cast<uint32_t>(column);
    return pixels + static_cast<std::ptrdiff_t>(c / terrain::kStripColumns) * stripWords + c % terrain::kStripColumns;
  }
};

inline PixelColumns PixelColumnsOf(terrain::TerrainRenderer& renderer) {
  return {renderer.frame.get(), renderer.columnCarry.data(),
          static_cast<std::ptrdiff_t>(terrain::StripWords(renderer.geometry.height))};
}

namespace span_detail {

// Raises one column to newTop; `subRow` is Spread(colour).
inline void RaiseColumn(int32_t* columnTop, PixelColumns target, int32_t column, uint32_t colour,
                        uint32_t subRow, int32_t newTop) {
  const int32_t top = columnTop[column];
  if (newTop <= top) return;
  columnTop[column] = newTop;

  uint32_t& carry = target.carries[column];
  const int32_t rowEnd = (top + 3) & ~3;  // top of the partial row; top itself on a row boundary
  if (newTop < rowEnd) {  // ends inside the partial row: only the carry grows
    carry = AddFields(carry, static_cast<uint32_t>(newTop - top) * subRow);
    return;
  }
  // The partial row is completed with the rest of its sub-rows and written as their mean; on a
  // row boundary that is all four.
  uint32_t* const column0 = target.Column(column);
  constexpr std::ptrdiff_t stride = terrain::kStripColumns;
  column0[(top >> 2) * stride] = Mean(AddFields(carry, static_cast<uint32_t>(4 - (top & 3)) * subRow));
  const int32_t lastRow = newTop >> 2;  // the row holding newTop, still partial
  for (int32_t row = rowEnd >> 2; row < lastRow; ++row) column0[row * stride] = colour;
  carry = static_cast<uint32_t>(newTop & 3) * subRow;
}

}  // namespace span_detail

// True when both ends of the span lie below their columns' filled tops: it is not drawn. The tops
// may be held apart from the renderer's, as a band of columns holds its own.
inline bool IsSpanHidden(const int32_t* columnTop, int32_t prevCol, int32_t prevTop, int32_t col, int32_t newTop) {
  return (newTop < columnTop[col]) & (prevTop < columnTop[prevCol]);  // one branch for both
}

// Fills `column` from its `columnTop` up to `newTop` (quarter rows, at most the frame's top) with `colour`
// (0x00RRGGBB). A newTop at or below the current top changes nothing: that is the occlusion test.
// A pixel row covered only in part keeps its sub-row sums in the column's carry and receives the
// mean of its four sub-rows once complete. Render thread only. Column and newTop are not checked:
// every caller keeps them inside the frame.
inline void FillColumnSpan(terrain::TerrainRenderer& renderer, int32_t column, uint32_t colour,
                    int32_t newTop) {
  span_detail::RaiseColumn(renderer.columnTop.data(), PixelColumnsOf(renderer), column, colour,
                           span_detail::Spread(colour), newTop);
}

// Fills columns fromCol to toCol - 1 with `colour`, each to the height stepping from fromTop by
// one slope, (toTop - fromTop) / (toCol - fromCol) truncated toward zero: column c is raised to
// fromTop + (c - fromCol) * slope. Column toCol starts the next span. fromCol < toCol.
// The tops may be held apart from the renderer's, as a band of columns holds its own.
inline void FillSpan(int32_t* columnTop, PixelColumns target, int32_t fromCol, int32_t fromTop,
                     int32_t toCol, int32_t toTop, uint32_t colour) {
  const int32_t slope = (toTop - fromTop) / (toCol - fromCol);
  const uint32_t subRow = span_detail::Spread(colour);
  int32_t newTop = fromTop;
  for (int32_t column = fromCol; column < toCol; ++column, newTop += slope) {
    span_detail::RaiseColumn(columnTop, target, column, colour, subRow, newTop);
  }
}
inline void FillSpan(terrain::TerrainRenderer& renderer, int32_t fromCol, int32_t fromTop, int32_t toCol,
                     int32_t toTop, uint32_t colour) {
  FillSpan(renderer.columnTop.data(), PixelColumnsOf(renderer), fromCol, fromTop, toCol, toTop, colour);
}

// FillColumnSpan for the common case of the sky's bands: a column standing on a row boundary with
// an empty carry, raised to another row boundary, receives whole rows of `colour`. Any other call
// goes to FillColumnSpan.
inline void FillColumnRows(terrain::TerrainRenderer& renderer, int32_t column, uint32_t colour,
                           int32_t newTop) {
  const int32_t top = renderer.columnTop[column];
  if (((top | newTop) & 3) != 0 || renderer.columnCarry[column] != 0) {
    FillColumnSpan(renderer, column, colour, newTop);
    return;
  }
  if (newTop <= top) return;
  uint32_t* const column0 = PixelColumnsOf(renderer).Column(column);
  for (int32_t row = top >> 2; row < newTop >> 2; ++row) column0[row * terrain::kStripColumns] = colour;
  renderer.columnTop[column] = newTop;
}

// Raises every column of [first, end) that stands below the top on a row boundary with an empty
// carry to the top of the frame, row r of column c in rowColour(r, key[c]). The same as raising
// each such column a row at a time with FillColumnRows, but the frame is written row by row, a
// strip's part of a row at a time, and a row's colour is asked for once per run of neighbouring
// columns with equal keys, the rows in order. Columns in any other state are left as they are. `firstRow` and `runEnd` are scratch of
// one entry per column, of which only those of [first, end) are used.
template <typename RowColour>
void FillColumnsToTop(terrain::TerrainRenderer& renderer, int32_t first, int32_t end, const uint32_t* key,
                      int32_t* __restrict firstRow, int32_t* __restrict runEnd, RowColour rowColour) {
  const int32_t rows = renderer.geometry.height;
  const PixelColumns target = PixelColumnsOf(renderer);
  // firstRow: per column, the first row to fill, `rows` for none; runEnd: at the first column of a
  // run of equal keys, the column after it.
  int32_t lowest = rows;
  for (int32_t c = first; c < end; ++c) {
    const int32_t top = renderer.columnTop[c];
    const bool open = (top & 3) == 0 && renderer.columnCarry[c] == 0 && top < 4 * rows;
    firstRow[c] = open ? top >> 2 : rows;
    lowest = std::min(lowest, firstRow[c]);
  }
  for (int32_t c = first; c < end; c = runEnd[c]) {
    runEnd[c] = c + 1;
    while (runEnd[c] < end && key[runEnd[c]] == key[c]) ++runEnd[c];
  }
  for (int32_t row = lowest; row < rows; ++row) {
    for (int32_t c = first; c < end; c = runEnd[c]) {
      const uint32_t colour = rowColour(row, key[c]);
      // Every pixel of the run is stored, filled or as it was, so that the loop has no branch; the
      // run's columns are contiguous within each strip it crosses.
      for (int32_t k = c; k < runEnd[c];) {
        const int32_t stripStart = k / terrain::kStripColumns * terrain::kStripColumns;
        const int32_t stripEnd = std::min(runEnd[c], stripStart + terrain::kStripColumns);
        uint32_t* __restrict const pixels = target.Column(stripStart) + row * terrain::kStripColumns;
        for (; k < stripEnd; ++k) pixels[k - stripStart] = firstRow[k] <= row ? colour : pixels[k - stripStart];
      }
    }
  }
  for (int32_t c = first; c < end; ++c) {
    if (firstRow[c] < rows) renderer.columnTop[c] = 4 * rows;
  }
}

// Every column back at the bottom with an empty carry, as at the start of a frame: for drawing a
// frame's terrain again from the start.
inline void ResetColumns(terrain::TerrainRenderer& renderer) {
  std::fill(renderer.columnTop.begin(), renderer.columnTop.end(), 0);
  std::fill(renderer.columnCarry.begin(), renderer.columnCarry.end(), 0u);
}

// The carry of `column`: blue sum in bits 0..9, green 10..19, red 20..29. For tests.
inline uint32_t ColumnCarry(const terrain::TerrainRenderer& renderer, int32_t column) {
  const uint32_t carry = renderer.columnCarry[column];
  return (carry & 0x3FFu) | (((carry >> 11) & 0x3FFu) << 10) | (((carry >> 22) & 0x3FFu) << 20);
}

}  // namespace render
