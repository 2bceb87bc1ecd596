// get_terrain_renderer.cpp -- the one renderer, built on first use, destroyed by the exit handlers.
#include "terrain/terrain_renderer.h"

namespace terrain {

TerrainRenderer& GetTerrainRenderer() {
  static TerrainRenderer renderer;
  return renderer;
}

}  // namespace terrain
