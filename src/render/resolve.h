// resolve.h -- the render target averaged two to one horizontally into the page not on screen.
#pragma once

#include "terrain/terrain_renderer.h"

namespace render {

class FrameWorkers;

// Takes the display's lock for the whole write. False, with no page changed, when there is no
// display, its window is gone, or the page not on screen does not exist or is not of the frame's
// size. With `workers`, the rows
// are shared out among their threads.
bool ResolveFrame(terrain::TerrainRenderer& renderer, FrameWorkers* workers = nullptr);

}  // namespace render
