// sky.h -- haze below the horizon, a haze-to-sky band above it and a sun glow, column by column.
#pragma once

#include <cstdint>

#include "terrain/terrain_renderer.h"

namespace render {

// Fills every render column from wherever the terrain stopped up to the top of the frame. Reads
// `view.heading`, `view.horizon` and the frame's sweep (terrain::SkySweep); writes through
// FillColumnSpan only. Render thread, once per frame after the last tile.
void DrawSky(terrain::TerrainRenderer& renderer);

// DrawSky's work on columns [first, end) only, the same for each as DrawSky does; bands of columns
// may be drawn side by side.
void DrawSkyColumns(terrain::TerrainRenderer& renderer, int32_t first, int32_t end);

// The pieces of the sweep, one evaluation per angle step.

// 0 to 256: floor(256 * s^10), s = cos(offset) taken as 0 where negative; `offset` is the angle
// between the column's compass direction and the sun's.
int32_t SunAmount(double offset);

// The sky colour brightened toward white by `sun` / 256.
uint32_t GlowColour(int32_t sun);

// The band colour with weight u (up to 260) on the haze and 256 - u on `glow`.
uint32_t BandColour(uint32_t glow, int32_t u);

}  // namespace render
