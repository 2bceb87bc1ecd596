// frame_driver.h -- one whole frame: camera snapshot, view setup, tiles nearest first, sky, resolve.
#pragma once

#include <cmath>
#include <cstdint>

#include "render/tile_traversal.h"
#include "terrain/terrain_renderer.h"

namespace render {

// True when the square with corners (x0, y0) and (x1, y1), relative to the camera, lies wholly
// outside one of the view planes. A square outside the wedge that straddles two planes passes.
bool IsTileCulled(const terrain::TerrainRenderer& renderer, float x0, float y0, float x1, float y1);

// The finest level, 8 down to 1, whose cell spans at least two render columns at distance `d`.
int32_t LevelForDistance(float d);

// Walks `tileSet` nearest first and calls draw(traversal, level, tile, dx, dy) for each tile that
// the whole-tile cull keeps, with its quadrant's traversal row, its level and its low corner (dx,
// dy) relative to the camera; stops when draw returns false.
template <typename Draw>
void ForEachDrawnTile(const terrain::TerrainRenderer& renderer, Draw&& draw) {
  const int32_t* traversal = kTileTraversal[renderer.quadrant];
  for (const terrain::TileRef& tile : renderer.tileSet) {
    const float dx = static_cast<float>(double{static_cast<float>(tile.x)} - double{renderer.view.x});
    const float dy = static_cast<float>(double{static_cast<float>(tile.y)} - double{renderer.view.y});
    const float size = terrain::kTileSize;
    if (IsTileCulled(renderer, dx, dy, dx + size, dy + size)) continue;
    if (!draw(traversal, LevelForDistance(std::sqrt(tile.distanceSq)), tile, dx, dy)) return;
  }
}

// How many threads draw each frame, 1 to 64: 1 draws it on the render thread alone. The threads
// are made here, once, and kept for every later frame; the first frame uses DefaultRenderThreads
// unless this was called before. Call it before the render thread starts, or from it between
// frames. The threads are joined at process exit, after the render thread has ended.
void SetRenderThreads(int32_t threads);

// The cores available less one (for the window's thread), at least 1 and at most 8.
int32_t DefaultRenderThreads();

// Render thread, once per frame. True when a new image was written into the page not on screen;
// false when there is no loaded terrain, the display is gone or null, or the target page does not
// exist.
bool RenderFrame(terrain::TerrainRenderer& renderer);

}  // namespace render
