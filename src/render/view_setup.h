// view_setup.h -- per-frame view state: occlusion reset, heading trigonometry, planes, eye height, tile set.
#pragma once

#include <cstdint>

#include "terrain/terrain_renderer.h"

namespace render {

// The quadrant of a heading: 0 looks along +x, 1 along +y, 2 along -x, 3 along -y.
int32_t QuadrantOf(float heading);

// Render thread, once per frame right after the camera snapshot and before any tile is drawn.
// Reads `view`, the level-8 grids and the tile counts; writes `columnTop`, `sinHeading`,
// `cosHeading`, the three planes, `view.eyeHeight` (from the followed ground, moved on by
// `frameElapsedMs`, once a height above the ground is set), `quadrant`, the gather cell and, when
// the camera has changed cell or quadrant (or the set is empty), `tileSet`: on the classic page the
// square window of the quadrant, on any other the tiles of GatherWideTiles.
void SetupView(terrain::TerrainRenderer& renderer);

}  // namespace render
