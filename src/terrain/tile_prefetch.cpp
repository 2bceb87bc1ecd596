// tile_prefetch.cpp -- the grids near the camera read ahead from a mapped pyramid: the coarse
// levels of every tile a frame may gather, the fine ones of the tiles near enough to be drawn at
// them soon.
#include <algorithm>

#include "platform/mapped_file.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tile_pyramid.h"

namespace terrain {

namespace {

// How far from the camera, in map units, a tile's grids at `level` are read ahead. A frame
// draws level L up to about 640 * 2^(8 - L) units away and gathers tiles up to 5000 units away;
// the reach doubles that, for frames of other sizes and for the camera's coming moves.
int32_t PrefetchReach(int level) { return std::min(1280 << (kLevelCount - 1 - level), 5376); }

}  // namespace

void TerrainRenderer::PrefetchAround(float x, float y) {
  if (pyramidMemory == nullptr || !pyramidMemory->Paged()) return;
  const int32_t tx = static_cast<int32_t>(x) / kTileSize;
  const int32_t ty = static_cast<int32_t>(y) / kTileSize;
  if (tx == prefetchTileX && ty == prefetchTileY) return;
  prefetchTileX = tx;
  prefetchTileY = ty;
  for (int level = 0; level < kLevelCount; ++level) {
    const int32_t reach = std::min(PrefetchReach(level) / kTileSize, std::max(tilesX, tilesY));
    const std::size_t stride = GridStrideBytes(level);
    // Within a level a row of tiles is one run of grids; the run wraps at the map's edge.
    const int32_t across = std::min(2 * reach + 1, tilesX);
    const int32_t down = std::min(2 * reach + 1, tilesY);
    const int32_t first = ((tx - reach) % tilesX + tilesX) % tilesX;
    for (int32_t row = ty - reach; row < ty - reach + down; ++row) {
      Sample* const* grids = levels[level].get() + static_cast<std::size_t>((row % tilesY + tilesY) % tilesY) * tilesX;
      const int32_t before = std::min(across, tilesX - first);
      const std::pair<int32_t, int32_t> runs[] = {{first, before}, {0, across - before}};
      for (const auto& [start, count] : runs) {
        if (count == 0) continue;
        platform::PrefetchMapped(grids[start], count * stride);
        if (heightPlane != nullptr) platform::PrefetchMapped(FineHeights(grids[start]), count * stride / 2);
      }
    }
  }
}

}  // namespace terrain
