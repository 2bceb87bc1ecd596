// column_span_writer.h -- raises one render column to a new top, four sub-rows per pixel row.
#pragma once

#include <cstdint>

#include "terrain/terrain_renderer.h"

namespace render {

// Fills `column` from its `columnTop` up to `newTop` (quarter rows, at most 1920) with `colour`
// (0x00RRGGBB). A newTop at or below the current top changes nothing: that is the occlusion test.
// A pixel row covered only in part keeps its sub-row sums in the column's carry and receives the
// mean of its four sub-rows once complete. Render thread only; not reentrant (the carries are
// process-wide). Column and newTop are not checked: every caller keeps them inside the frame.
void FillColumnSpan(terrain::TerrainRenderer& renderer, int32_t column, uint32_t colour,
                    int32_t newTop);

// The carry of `column`: blue sum in bits 0..9, green 10..19, red 20..29. For tests.
uint32_t ColumnCarry(int32_t column);

}  // namespace render
