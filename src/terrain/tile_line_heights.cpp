// tile_line_heights.cpp -- the highest sample of each row and column of a tile's finest grid.
#include "terrain/tile_line_heights.h"

#include <algorithm>

namespace terrain {

namespace {

template <typename Bound, typename Element, typename HeightOf>
void FindBounds(const Element* finest, Bound* lineHeights, HeightOf heightOf) {
  Bound* const rows = lineHeights;
  Bound* const columns = lineHeights + kLineHeightSide;
  std::fill(columns, columns + kLineHeightSide, Bound{0});
  // Row by row, so that the grid is read in memory order.
  for (int32_t j = 0; j < kLineHeightSide; ++j) {
    const Element* row = finest + j * kLineHeightSide;
    Bound highest = 0;
    for (int32_t i = 0; i < kLineHeightSide; ++i) {
      const Bound height = heightOf(row[i]);
      highest = std::max(highest, height);
      columns[i] = std::max(columns[i], height);
    }
    rows[j] = highest;
  }
}

}  // namespace

void FindLineHeights(const Sample* finestGrid, uint8_t* lineHeights) {
  FindBounds(finestGrid, lineHeights, [](Sample word) { return static_cast<uint8_t>(word >> 24); });
}

void FindLineHeights(const uint16_t* finestHeights, uint16_t* lineHeights) {
  FindBounds(finestHeights, lineHeights, [](uint16_t height) { return height; });
}

}  // namespace terrain
