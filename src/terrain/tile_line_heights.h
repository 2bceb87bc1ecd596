// tile_line_heights.h -- per tile, the highest sample of each row and of each column of its finest
// grid, which bound every line of every level: the renderer skips lines that cannot show.
#pragma once

#include <cstdint>

#include "terrain/terrain_renderer.h"
#include "terrain/tile_pyramid.h"

namespace terrain {

// A tile's entries: its finest grid's row heights, then its column heights. A coarser grid's row
// or column is part of the finest one's at the same position, so it is bounded by that entry.
constexpr int32_t kLineHeightSide = GridSide(kLevelCount - 1);
constexpr int32_t kLineHeightsPerTile = 2 * kLineHeightSide;

// Fills a tile's entries from its finest grid: the words' heights, or for a map of 16-bit heights
// the heights of the plane (each height times 32).
void FindLineHeights(const Sample* finestGrid, uint8_t* lineHeights);
void FindLineHeights(const uint16_t* finestHeights, uint16_t* lineHeights);

}  // namespace terrain
