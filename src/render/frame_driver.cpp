// frame_driver.cpp -- the frame as a list of passes, the whole-tile cull and the level choice.
#include "render/frame_driver.h"

#include <cmath>

#include "render/resolve.h"
#include "render/sky.h"
#include "render/tile_rasteriser.h"
#include "render/tile_traversal.h"
#include "render/view_setup.h"

namespace render {

namespace {

using terrain::TerrainRenderer;

constexpr int32_t kFinestLevel = terrain::kLevelCount - 1;
constexpr int32_t kCoarsestDrawnLevel = 1;
constexpr double kMinColumnsPerCell = 2.0;

// True when all four corners give a value of 0 or below, visited (x0, y0), (x1, y0), (x1, y1), (x0, y1).
bool IsOutside(const float plane[3], float x0, float y0, float x1, float y1) {
  const double a = plane[0];
  const double b = plane[1];
  const double c = plane[2];
  if (a * x0 + b * y0 + c > 0.0) return false;
  if (a * x1 + b * y0 + c > 0.0) return false;
  if (a * x1 + b * y1 + c > 0.0) return false;
  if (a * x0 + b * y1 + c > 0.0) return false;
  return true;
}

// Nearest first: each column keeps what it receives first, so near terrain hides far terrain.
void DrawTiles(TerrainRenderer& renderer) {
  const int32_t* traversal = kTileTraversal[renderer.quadrant];
  for (const terrain::TileRef& tile : renderer.tileSet) {
    const float dx = static_cast<float>(double{static_cast<float>(tile.x)} - double{renderer.view.x});
    const float dy = static_cast<float>(double{static_cast<float>(tile.y)} - double{renderer.view.y});
    const float size = terrain::kTileSize;
    if (IsTileCulled(renderer, dx, dy, dx + size, dy + size)) continue;
    const int32_t level = LevelForDistance(std::sqrt(tile.distanceSq));
    DrawTile(renderer, traversal[0], traversal[1], traversal[2], traversal[3], traversal[4], traversal[5], level,
             tile.x, tile.y);
  }
}

// Frames are drawn only from a loaded terrain; without one the lookups would read null tables.
bool HasTerrain(const TerrainRenderer& renderer) {
  return renderer.frame != nullptr && renderer.levels[kFinestLevel] != nullptr;
}

}  // namespace

bool IsTileCulled(const TerrainRenderer& renderer, float x0, float y0, float x1, float y1) {
  return IsOutside(renderer.nearPlane, x0, y0, x1, y1) || IsOutside(renderer.leftPlane, x0, y0, x1, y1) ||
         IsOutside(renderer.rightPlane, x0, y0, x1, y1);
}

int32_t LevelForDistance(float d) {
  int32_t level = kFinestLevel;
  while (level > kCoarsestDrawnLevel &&
         static_cast<double>((terrain::kTileSize >> level) * terrain::kFrameWidth) / double{d} < kMinColumnsPerCell) {
    --level;
  }
  return level;
}

bool RenderFrame(TerrainRenderer& renderer) {
  if (!HasTerrain(renderer)) return false;
  renderer.view = renderer.UpdateCamera(renderer.mapWidth, renderer.mapHeight);
  SetupView(renderer);
  DrawTiles(renderer);
  DrawSky(renderer);
  return ResolveFrame(renderer);
}

}  // namespace render
