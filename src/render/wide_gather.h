// wide_gather.h -- the tiles gathered around the camera for any view but the classic page's, which
// keeps its square window: every tile within reach that the view can show while the camera stays
// in its cell and its heading in its quadrant, however wide the view.
#pragma once

#include <cstdint>

#include "terrain/terrain_renderer.h"

namespace render {

// Tiles with a point nearer than this to the camera's cell are gathered: as far as the classic
// window reaches ahead at the least, from the camera's cell. Their corners never go negative, as
// the camera keeps 5000 units from 0 and its cell at least 4864.
inline constexpr int32_t kGatherReach = 4864;

// Empties `tileSet` and inserts every tile that a camera anywhere in the cell (cellX, cellY) with
// a heading in `quadrant` can see within kGatherReach: with a point that near to the cell, inside
// the angle of 45 degrees plus the half field of view on either side of the quadrant's axis. x
// ascending and within one x, y ascending, so that equal distances keep that order; the distances
// are from `view`'s position, as the classic window's.
void GatherWideTiles(terrain::TerrainRenderer& renderer, int32_t quadrant, int32_t cellX, int32_t cellY);

}  // namespace render
