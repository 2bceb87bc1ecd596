// get_terrain_renderer.cpp -- the one renderer, built on first use, destroyed by the exit handlers.
#include <optional>

#include "terrain/terrain_renderer.h"

namespace terrain {
namespace {

std::optional<TerrainRenderer>& Instance() {
  static std::optional<TerrainRenderer> renderer{std::in_place};
  return renderer;
}

}  // namespace

TerrainRenderer& GetTerrainRenderer() { return *Instance(); }

// emplace ends the old record and builds the new one in its storage, so references stay good.
void ResetTerrainRenderer() { Instance().emplace(); }

}  // namespace terrain
