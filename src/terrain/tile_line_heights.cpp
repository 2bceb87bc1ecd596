// tile_line_heights.cpp -- the highest sample of each row and column of a tile's finest grid.
#include "terrain/tile_line_heights.h"

#include <algorithm>

namespace terrain {

void FindLineHeights(const Sample* finestGrid, uint8_t* lineHeights) {
  uint8_t* const rows = lineHeights;
  uint8_t* const columns = lineHeights + kLineHeightSide;
  std::fill(columns, columns + kLineHeightSide, uint8_t{0});
  // Row by row, so that the grid is read in memory order.
  for (int32_t j = 0; j < kLineHeightSide; ++j) {
    const Sample* row = finestGrid + j * kLineHeightSide;
    uint8_t highest = 0;
    for (int32_t i = 0; i < kLineHeightSide; ++i) {
      const uint8_t height = static_cast<uint8_t>(row[i] >> 24);
      highest = std::max(highest, height);
      columns[i] = std::max(columns[i], height);
    }
    rows[j] = highest;
  }
}

}  // namespace terrain
