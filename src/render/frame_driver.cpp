// frame_driver.cpp -- the frame as a list of passes, the whole-tile cull and the level choice.
#include "render/frame_driver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "render/band_frame.h"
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
constexpr int32_t kMaxDefaultThreads = 8;
constexpr int32_t kMaxThreads = 64;

// The threads of every frame, made once; null while frames are drawn on the render thread alone.
struct RenderThreads {
  bool chosen = false;
  std::unique_ptr<BandFrame> bands;
};

RenderThreads& GetRenderThreads() {
  static RenderThreads threads;
  return threads;
}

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



// Frames are drawn only from a loaded terrain; without one the lookups would read null tables.
bool HasTerrain(const TerrainRenderer& renderer) {
  return renderer.frame != nullptr && renderer.levels[kFinestLevel] != nullptr;
}

// Nearest first: each column keeps what it receives first, so near terrain hides far terrain.
void DrawTiles(TerrainRenderer& renderer) {
  ForEachDrawnTile(renderer, [&](const int32_t* t, int32_t level, const terrain::TileRef& tile, float, float) {
    DrawTile(renderer, t[0], t[1], t[2], t[3], t[4], t[5], level, tile.x, tile.y);
    return true;
  });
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

void SetRenderThreads(int32_t threads) {
  RenderThreads& current = GetRenderThreads();
  threads = std::clamp(threads, 1, kMaxThreads);
  current.chosen = true;
  if ((current.bands == nullptr ? 1 : current.bands->Workers().Threads()) == threads) return;
  current.bands.reset();
  if (threads > 1) current.bands = std::make_unique<BandFrame>(threads);
}

int32_t DefaultRenderThreads() {
  const int32_t cores = static_cast<int32_t>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, kMaxDefaultThreads);
}

bool RenderFrame(TerrainRenderer& renderer) {
  if (!HasTerrain(renderer)) return false;
  RenderThreads& threads = GetRenderThreads();
  if (!threads.chosen) SetRenderThreads(DefaultRenderThreads());
  renderer.view = renderer.UpdateCamera(renderer.mapWidth, renderer.mapHeight);
  renderer.PrefetchAround(renderer.view.x, renderer.view.y);
  SetupView(renderer);
  if (threads.bands == nullptr || !threads.bands->DrawTerrainAndSky(renderer)) {
    DrawTiles(renderer);
    DrawSky(renderer);
  }
  return ResolveFrame(renderer, threads.bands == nullptr ? nullptr : &threads.bands->Workers());
}

}  // namespace render
