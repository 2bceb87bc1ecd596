// column_span_writer.cpp -- the one place that writes render-target pixels: every span of terrain,
// haze and sky reaches `frame` through FillColumnSpan.
#include "render/column_span_writer.h"

namespace render {

using terrain::kFrameWidth;

namespace {

// Per column, the channel sums of the filled sub-rows of its partial pixel row, in three 10-bit
// fields (blue, green, red from bit 0). Zero at start and never reset: every frame ends with each
// column it touched at 1920, a multiple of 4, which leaves its carry zero again.
uint32_t columnCarry[kFrameWidth];

// The top bit of each 10-bit field.
constexpr uint32_t kFieldTopBits = (1u << 9) | (1u << 19) | (1u << 29);

// One sub-row of `colour` in carry form.
uint32_t Spread(uint32_t colour) {
  return (colour & 0xFFu) | ((colour & 0xFF00u) << 2) | ((colour & 0xFF0000u) << 4);
}

// Adds two carries field by field, each modulo 1024: the low nine bits of each field are summed
// without reaching the next field, and the top bits are added by exclusive or.
uint32_t AddFields(uint32_t a, uint32_t b) {
  return ((a & ~kFieldTopBits) + (b & ~kFieldTopBits)) ^ ((a ^ b) & kFieldTopBits);
}

// The mean of four sub-rows, rounded down per channel: each 10-bit sum shifted right by 2.
uint32_t Mean(uint32_t carry) {
  return ((carry >> 2) & 0xFFu) | ((carry >> 4) & 0xFF00u) | ((carry >> 6) & 0xFF0000u);
}

}  // namespace

void FillColumnSpan(terrain::TerrainRenderer& renderer, int32_t column, uint32_t colour,
                    int32_t newTop) {
  const int32_t top = renderer.columnTop[column];
  if (newTop <= top) return;

  uint32_t& carry = columnCarry[column];
  const uint32_t subRow = Spread(colour);
  const int32_t rowEnd = (top + 3) & ~3;  // top of the partial row; top itself on a row boundary
  const int32_t added = newTop < rowEnd ? (newTop & 3) - (top & 3) : 4 - (top & 3);
  carry = AddFields(carry, static_cast<uint32_t>(added) * subRow);

  if (newTop >= rowEnd) {
    uint32_t* const column0 = renderer.frame.get() + column;
    column0[(top >> 2) * kFrameWidth] = Mean(carry);
    const int32_t lastRow = newTop >> 2;  // the row holding newTop, still partial
    uint32_t* pixel = column0 + (rowEnd >> 2) * kFrameWidth;
    for (int32_t row = rowEnd >> 2; row < lastRow; ++row, pixel += kFrameWidth) *pixel = colour;
    carry = static_cast<uint32_t>(newTop & 3) * subRow;
  }
  renderer.columnTop[column] = newTop;
}

uint32_t ColumnCarry(int32_t column) { return columnCarry[column]; }

}  // namespace render
