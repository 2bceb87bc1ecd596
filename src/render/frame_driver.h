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

// The finest level, 8 down to 1, whose cell spans at least two render columns at distance `d`,
// a unit at distance 1 spanning `lodScale` columns (terrain::FrameGeometry).
int32_t LevelForDistance(float d, double lodScale);

// How one tile, or one part of it, is walked: a row of kTileTraversal, and its lines from
// `firstLine` on (DrawTile's).
struct TileWalkPart {
  const int32_t* traversal;
  int32_t firstLine;
};

// The tile with low corner (dx, dy) relative to the camera, at `level`, as one or two parts, into
// `parts`; returns how many. On the classic page each tile is walked whole in the heading's
// quadrant. A wider view can show ground more than 90 degrees from the heading's axis, where that
// traversal would walk lines back to front and samples right to left; so elsewhere each tile is
// walked along the axis nearest to its own direction from the camera, and the tile the camera
// stands in, which has ground on every side, in two halves on either side of the camera, each
// along the axis that points into it: across the heading's axis, so that the half in front is
// walked as the heading's quadrant walks it. Every line between the tile's two edges across that
// axis is walked once; the edges are the neighbours' own lines.
int32_t TileWalkParts(const terrain::TerrainRenderer& renderer, float dx, float dy, int32_t level,
                      TileWalkPart parts[2]);

// Walks `tileSet` nearest first and calls draw(part, level, tile, dx, dy) for each tile that the
// whole-tile cull keeps, once per part of its walk, with its level and its low corner (dx, dy)
// relative to the camera; stops when draw returns false.
template <typename Draw>
void ForEachDrawnTile(const terrain::TerrainRenderer& renderer, Draw&& draw) {
  for (const terrain::TileRef& tile : renderer.tileSet) {
    const float dx = static_cast<float>(double{static_cast<float>(tile.x)} - double{renderer.view.x});
    const float dy = static_cast<float>(double{static_cast<float>(tile.y)} - double{renderer.view.y});
    const float size = terrain::kTileSize;
    if (IsTileCulled(renderer, dx, dy, dx + size, dy + size)) continue;
    const int32_t level = LevelForDistance(std::sqrt(tile.distanceSq), renderer.geometry.lodScale);
    TileWalkPart parts[2];
    const int32_t count = TileWalkParts(renderer, dx, dy, level, parts);
    for (int32_t k = 0; k < count; ++k) {
      if (!draw(parts[k], level, tile, dx, dy)) return;
    }
  }
}

// How many threads draw each frame, 1 to 64: 1 draws it on the render thread alone. The threads
// are made here, once, and kept for every later frame; the first frame uses DefaultRenderThreads
// unless this was called before. Call it before the render thread starts, or from it between
// frames. The threads are joined at process exit, after the render thread has ended.
void SetRenderThreads(int32_t threads);

// The CPUs this process may use less one (for the window's thread), at least 1 and at most 8.
int32_t DefaultRenderThreads();

// Render thread, once per frame. Draws at the size of the display's pages, making the render
// target anew when they or the field of view have changed. True when a new image was written into
// the page not on screen; false when there is no loaded terrain, the display is gone or null, the
// target page does not exist, or there is no memory for a render target of the new size.
bool RenderFrame(terrain::TerrainRenderer& renderer);

}  // namespace render
