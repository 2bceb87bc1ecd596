// resolve.h -- the render target averaged two to one horizontally into the page not on screen.
#pragma once

#include "terrain/terrain_renderer.h"

namespace render {

// Takes the display's lock for the whole write. False, with no page changed, when there is no
// display, its window is gone or the page not on screen does not exist.
bool ResolveFrame(terrain::TerrainRenderer& renderer);

}  // namespace render
