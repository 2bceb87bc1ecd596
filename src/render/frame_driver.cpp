// frame_driver.cpp -- the frame as a list of passes, the whole-tile cull and the level choice.
#include "render/frame_driver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "display/display.h"
#include "platform/usable_cpus.h"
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

// Frames take the size of the display's pages, which only this thread changes, and the renderer's
// field of view; a change of either makes the render target anew. False when memory runs out.
bool FitFrameToPages(TerrainRenderer& renderer) {
  display::Display* target = renderer.display;
  if (target == nullptr) return true;  // the resolve fails the frame
  int32_t width = 0;
  int32_t height = 0;
  {
    std::lock_guard<std::recursive_mutex> guard(target->lock);
    width = target->width;
    height = target->height;
  }
  const terrain::FrameGeometry& geometry = renderer.geometry;
  if (width == geometry.pageWidth && height == geometry.height && renderer.fieldOfView == geometry.fieldOfView) {
    return true;
  }
  return renderer.SetFrameSize(width, height);
}

// Nearest first: each column keeps what it receives first, so near terrain hides far terrain.
void DrawTiles(TerrainRenderer& renderer) {
  ForEachDrawnTile(renderer, [&](const TileWalkPart& part, int32_t level, const terrain::TileRef& tile, float, float) {
    const int32_t* t = part.traversal;
    DrawTile(renderer, t[0], t[1], t[2], t[3], t[4], t[5], level, tile.x, tile.y, part.firstLine);
    return true;
  });
}

}  // namespace

bool IsTileCulled(const TerrainRenderer& renderer, float x0, float y0, float x1, float y1) {
  return IsOutside(renderer.nearPlane, x0, y0, x1, y1) || IsOutside(renderer.leftPlane, x0, y0, x1, y1) ||
         IsOutside(renderer.rightPlane, x0, y0, x1, y1);
}

int32_t TileWalkParts(const TerrainRenderer& renderer, float dx, float dy, int32_t level, TileWalkPart parts[2]) {
  const float size = terrain::kTileSize;
  const bool holdsCamera = dx <= 0.0f && dx + size > 0.0f && dy <= 0.0f && dy + size > 0.0f;
  if (renderer.geometry.classic) {
    parts[0] = {kTileTraversal[renderer.quadrant], 0};
    return 1;
  }
  if (!holdsCamera) {
    const float cx = dx + size / 2;
    const float cy = dy + size / 2;
    const int32_t quadrant = std::fabs(cx) >= std::fabs(cy) ? (cx > 0.0f ? 0 : 2) : (cy > 0.0f ? 1 : 3);
    parts[0] = {kTileTraversal[quadrant], 0};
    return 1;
  }
  // Lines i (or j) past the camera's grid line in the quadrant that walks them upward, the camera's
  // own line and those behind it down to 1 in the one that walks them downward.
  const bool alongX = renderer.quadrant == 0 || renderer.quadrant == 2;
  const int32_t n = 1 << level;
  const int32_t cell = terrain::kTileSize >> level;
  const int32_t cameraLine = static_cast<int32_t>((alongX ? -dx : -dy) / static_cast<float>(cell));
  const TileWalkPart upward{kTileTraversal[alongX ? 0 : 1], cameraLine + 1};
  const TileWalkPart downward{kTileTraversal[alongX ? 2 : 3], n - cameraLine};
  const bool upwardInFront = renderer.quadrant <= 1;
  parts[0] = upwardInFront ? upward : downward;
  parts[1] = upwardInFront ? downward : upward;
  return 2;
}

int32_t LevelForDistance(float d, double lodScale) {
  int32_t level = kFinestLevel;
  while (level > kCoarsestDrawnLevel &&
         static_cast<double>(terrain::kTileSize >> level) * lodScale / double{d} < kMinColumnsPerCell) {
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

int32_t DefaultRenderThreads() { return std::clamp(platform::UsableCpuCount() - 1, 1, kMaxDefaultThreads); }

bool RenderFrame(TerrainRenderer& renderer) {
  if (!HasTerrain(renderer) || !FitFrameToPages(renderer)) return false;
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
