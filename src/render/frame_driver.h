// frame_driver.h -- one whole frame: camera snapshot, view setup, tiles nearest first, sky, resolve.
#pragma once

#include <cstdint>

#include "terrain/terrain_renderer.h"

namespace render {

// True when the square with corners (x0, y0) and (x1, y1), relative to the camera, lies wholly
// outside one of the view planes. A square outside the wedge that straddles two planes passes.
bool IsTileCulled(const terrain::TerrainRenderer& renderer, float x0, float y0, float x1, float y1);

// The finest level, 8 down to 1, whose cell spans at least two render columns at distance `d`.
int32_t LevelForDistance(float d);

// Render thread, once per frame. True when a new image was written into the page not on screen;
// false when there is no loaded terrain, the display is gone or null, or the target page does not
// exist.
bool RenderFrame(terrain::TerrainRenderer& renderer);

}  // namespace render
