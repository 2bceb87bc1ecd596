// tile_pyramid.cpp -- the tile pyramid: one block of every tile's nine grids, filled row by row.
//
// Store layout. With N tiles, the grids are packed from the block's start level by level, and
// within a level in tile-index order. A level-L grid has (2^L + 1)^2 samples, row-major; its
// stride is 4 * (2^L + 1)^2 bytes rounded up to 8:
//   L          0   1    2    3     4      5      6       7       8
//   stride    16  40  104  328  1160   4360  16904   66568  264200
//   S(L)       0  16   56  160   488   1648   6008   22912   89480
// The grid of tile t at level L starts at byte N * S(L) + t * stride(L). The grids take 353,680
// bytes per tile out of the block's 524,288; the rest, at the end, is never touched.
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/large_block.h"
#include "terrain/load_workers.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tile_pyramid.h"

namespace terrain {

namespace {

constexpr int32_t kFineSide = GridSide(kLevelCount - 1);
constexpr int32_t kLast = kTileSize - 1;

bool IsStorableSide(int32_t side) { return side > 0 && side <= kMaxMapSide && side % kTileSize == 0; }

// Calls put(sample, x) for every level-8 sample that map row y feeds: the row's own samples of
// each tile, the repeated last column and, on a tile's last row, the repeated last row.
template <typename Put>
void ForEachSampleOfRow(const TerrainRenderer& r, int32_t y, Put put) {
  const int32_t j = y % kTileSize;
  Sample* const* grids = r.levels[kLevelCount - 1].get() + (y / kTileSize) * r.tilesX;
  for (int32_t tx = 0; tx < r.tilesX; ++tx) {
    Sample* g = grids[tx] + j * kFineSide;
    const int32_t x0 = tx * kTileSize;
    for (int32_t i = 0; i < kTileSize; ++i) put(g[i], x0 + i);
    put(g[kTileSize], x0 + kLast);
    if (j == kLast) {
      Sample* repeat = g + kFineSide;
      for (int32_t i = 0; i < kTileSize; ++i) put(repeat[i], x0 + i);
      put(repeat[kTileSize], x0 + kLast);
    }
  }
}

}  // namespace

bool TerrainRenderer::AllocatePyramid() {
  if (!IsStorableSide(mapWidth) || !IsStorableSide(mapHeight)) return false;
  tilesX = mapWidth / kTileSize;
  tilesY = mapHeight / kTileSize;
  const std::size_t tileCount = static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesY);

  // Not cleared: the row stores and the derivation write every sample of every grid.
  const std::size_t storeBytes = StoreBytes(mapWidth, mapHeight);
  sampleStore = SampleStore(static_cast<Sample*>(platform::AllocateLargeBlock(storeBytes)),
                            SampleStoreRelease{storeBytes});
  if (!sampleStore) return false;

  Sample* cursor = sampleStore.get();
  for (int level = 0; level < kLevelCount; ++level) {
    levels[level].reset(new (std::nothrow) Sample*[tileCount]());
    if (!levels[level]) return false;
    const std::size_t stride = GridStrideBytes(level) / sizeof(Sample);
    for (std::size_t t = 0; t < tileCount; ++t) {
      levels[level][t] = cursor;
      cursor += stride;
    }
  }
  return true;
}

void SampleStoreRelease::operator()(Sample* store) const { platform::FreeLargeBlock(store, bytes); }

void TerrainRenderer::StoreRow(int32_t y, const uint8_t* heights, const uint8_t* bgr) {
  if (y < 0 || y >= mapHeight) return;
  ForEachSampleOfRow(*this, y, [heights, bgr](Sample& s, int32_t x) {
    const uint8_t* colour = bgr + 3 * x;
    s = (Sample{heights[x]} << 24) | (Sample{colour[2]} << 16) | (Sample{colour[1]} << 8) | Sample{colour[0]};
  });
}

void TerrainRenderer::StoreHeightRow(int32_t y, const uint8_t* row) {
  if (y < 0 || y >= mapHeight) return;
  // The whole word is replaced, so the colour bits start at 0 for the albedo row to OR into.
  ForEachSampleOfRow(*this, y, [row](Sample& s, int32_t x) { s = Sample{row[x]} << 24; });
}

void TerrainRenderer::StoreAlbedoRow(int32_t y, const uint8_t* row) {
  if (y < 0 || y >= mapHeight) return;
  ForEachSampleOfRow(*this, y, [row](Sample& s, int32_t x) {
    const uint8_t* bgr = row + 3 * x;
    s |= (Sample{bgr[2]} << 16) | (Sample{bgr[1]} << 8) | Sample{bgr[0]};
  });
}

bool TerrainRenderer::DeriveCoarseLevels() {
  // Tiles do not share samples, so each is derived on its own, and a stop is answered between tiles.
  const int64_t tileCount = int64_t{tilesX} * tilesY;
  return RunPieces(tileCount, [this](int64_t t) {
    if (stopRequested.load(std::memory_order_relaxed)) return false;
    for (int level = kLevelCount - 2; level >= 0; --level) {
      const int32_t side = GridSide(level);
      const int32_t fineSide = GridSide(level + 1);
      const Sample* fine = levels[level + 1][t];
      Sample* coarse = levels[level][t];
      // Every other sample in both directions, the last column and row included; no filtering.
      for (int32_t j = 0; j < side; ++j) {
        const Sample* from = fine + 2 * j * fineSide;
        Sample* to = coarse + j * side;
        for (int32_t i = 0; i < side; ++i) to[i] = from[2 * i];
      }
    }
    return true;
  });
}

const Sample* TerrainRenderer::TileGrid(int level, int32_t x, int32_t y) const {
  const int32_t tx = (x / kTileSize) % tilesX;
  const int32_t ty = (y / kTileSize) % tilesY;
  return levels[level][ty * tilesX + tx];
}

}  // namespace terrain
