// terrain_renderer.cpp -- construction of the central record; it starts with no terrain memory.
#include "terrain/terrain_renderer.h"

namespace terrain {

// Every field has its start value where it is declared: sizes 0, pointers null, `quadrant` 0,
// an empty `tileSet`; the controller clears the keys. The owned blocks release themselves.
TerrainRenderer::TerrainRenderer() = default;

}  // namespace terrain
