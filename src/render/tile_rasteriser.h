// tile_rasteriser.h -- draws one terrain tile at one level of detail, line by line, front to back.
#pragma once

#include <cstdint>

#include "render/column_span_writer.h"  // IsSpanHidden, the test the walk puts to every span
#include "terrain/terrain_renderer.h"

namespace render {

class BandSpans;

// Walks the tile's grid at `level` in the order of one traversal row (the first six arguments)
// and raises every render column between two projected samples to the height interpolated
// between them. (x, y) is the tile's unwrapped low corner. Lines from `firstLine` on are walked,
// all but the far line when it is 0. Render thread only.
void DrawTile(terrain::TerrainRenderer& renderer, int32_t outerStepX, int32_t innerStepX,
              int32_t startX, int32_t outerStepY, int32_t innerStepY, int32_t startY,
              int32_t level, int32_t x, int32_t y, int32_t firstLine = 0);

// DrawTile for one band of columns: the same walk, the band's share of the spans decided and drawn
// by `spans`. Leaves the renderer's scratch fields alone, so that bands may be drawn side by side.
void DrawTileInBand(BandSpans& spans, const terrain::TerrainRenderer& renderer, int32_t outerStepX,
                    int32_t innerStepX, int32_t startX, int32_t outerStepY, int32_t innerStepY, int32_t startY,
                    int32_t level, int32_t x, int32_t y, int32_t firstLine = 0);

}  // namespace render
