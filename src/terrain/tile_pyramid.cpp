// tile_pyramid.cpp -- the tile pyramid: one block of every tile's nine grids, filled row by row.
//
// Store layout. With N tiles, the grids are packed from the block's start level by level, and
// within a level in tile-index order. A level-L grid has (2^L + 1)^2 samples, row-major; its
// stride is 4 * (2^L + 1)^2 bytes rounded up to 8:
//   L          0   1    2    3     4      5      6       7       8
//   stride    16  40  104  328  1160   4360  16904   66568  264200
//   S(L)       0  16   56  160   488   1648   6008   22912   89480
// The grid of tile t at level L starts at byte N * S(L) + t * stride(L). The grids take 353,680
// bytes per tile. For an 8-bit map the block holds 524,288 bytes per tile, and the tiles' line
// heights lie right after the grids; the rest, at the end, is never touched. A 16-bit map has
// the plane of its heights between the two, and a block of just what the three take.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/large_block.h"
#include "terrain/load_workers.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tile_line_heights.h"
#include "terrain/tile_pyramid.h"

namespace terrain {

namespace {

constexpr int32_t kFineSide = GridSide(kLevelCount - 1);
constexpr int32_t kLast = kTileSize - 1;

bool IsStorableSide(int32_t side) { return side > 0 && side <= kMaxMapSide && side % kTileSize == 0; }

// The extra column and, on a tile's last row j, the extra row, as copies of the last ones.
template <typename Element>
void RepeatLast(Element* row, int32_t j) {
  row[kTileSize] = row[kLast];
  if (j == kLast) std::copy(row, row + kFineSide, row + kFineSide);
}

// For each tile that map row y crosses, calls fill(samples, x0) to write the row's 256 samples
// of that tile, from map column x0 on, into its level-8 grid; then repeats the last sample into
// the extra column and, on the tile's last row, the whole row into the extra row.
template <typename Fill>
void StoreTileRows(const TerrainRenderer& r, int32_t y, Fill fill) {
  const int32_t j = y % kTileSize;
  Sample* const* grids = r.levels[kLevelCount - 1].get() + (y / kTileSize) * r.tilesX;
  for (int32_t tx = 0; tx < r.tilesX; ++tx) {
    Sample* g = grids[tx] + j * kFineSide;
    fill(g, tx * kTileSize);
    RepeatLast(g, j);
  }
}

// The colour words of four pixels of blue, green, red bytes: twelve bytes read as three
// little-endian words, whose bytes are regrouped in threes.
void FourColours(const uint8_t* bgr, Sample (&colours)[4]) {
  uint32_t a = 0, b = 0, c = 0;
  std::memcpy(&a, bgr, 4);
  std::memcpy(&b, bgr + 4, 4);
  std::memcpy(&c, bgr + 8, 4);
  colours[0] = a & 0xFFFFFFu;
  colours[1] = ((a >> 24) | (b << 8)) & 0xFFFFFFu;
  colours[2] = ((b >> 16) | (c << 16)) & 0xFFFFFFu;
  colours[3] = c >> 8;
}

// Every other sample of a grid in both directions, the last column and row included; no filtering.
template <typename Element>
void EveryOtherSample(const Element* fine, int32_t fineSide, Element* coarse, int32_t side) {
  for (int32_t j = 0; j < side; ++j) {
    const Element* from = fine + 2 * j * fineSide;
    Element* to = coarse + j * side;
    for (int32_t i = 0; i < side; ++i) to[i] = from[2 * i];
  }
}

// The tile of unwrapped origin (x, y), wrapping beyond the map.
std::size_t TileIndex(const TerrainRenderer& r, int32_t x, int32_t y) {
  const int32_t tx = (x / kTileSize) % r.tilesX;
  const int32_t ty = (y / kTileSize) % r.tilesY;
  return static_cast<std::size_t>(ty) * static_cast<std::size_t>(r.tilesX) + static_cast<std::size_t>(tx);
}

static_assert(std::endian::native == std::endian::little, "FourColours reads bytes as little-endian words");
static_assert(kTileSize % 4 == 0, "a tile's row is whole groups of four pixels");

// A block of anonymous memory whose pages the system provides as they are first written.
class AnonymousMemory final : public PyramidMemory {
 public:
  explicit AnonymousMemory(std::size_t bytes)
      : bytes_(bytes), data_(static_cast<std::byte*>(platform::AllocateLargeBlock(bytes))) {}
  ~AnonymousMemory() override { platform::FreeLargeBlock(data_, bytes_); }
  AnonymousMemory(const AnonymousMemory&) = delete;
  AnonymousMemory& operator=(const AnonymousMemory&) = delete;
  std::byte* Data() const override { return data_; }

 private:
  std::size_t bytes_;
  std::byte* data_;
};

}  // namespace

PyramidLayout LayOutPyramid(int32_t mapWidth, int32_t mapHeight, bool fineHeights) {
  const uint64_t tiles = uint64_t(mapWidth / kTileSize) * uint64_t(mapHeight / kTileSize);
  const uint64_t grids = tiles * LevelOffsetBytes(kLevelCount);
  PyramidLayout layout;
  layout.planeOffset = fineHeights ? grids : 0;
  layout.lineHeightsOffset = fineHeights ? grids + grids / 2 : grids;
  layout.usedBytes = layout.lineHeightsOffset + tiles * kLineHeightsPerTile * (fineHeights ? 2 : 1);
  layout.blockBytes = fineHeights ? layout.usedBytes : StoreBytes(mapWidth, mapHeight);
  return layout;
}

bool TerrainRenderer::AllocatePyramid() {
  if (!IsStorableSide(mapWidth) || !IsStorableSide(mapHeight)) return false;
  // Not cleared: the row stores and the derivation write every sample of every grid.
  auto memory = std::make_unique<AnonymousMemory>(LayOutPyramid(mapWidth, mapHeight, fineHeights).blockBytes);
  if (memory->Data() == nullptr) return false;
  return UsePyramidMemory(std::move(memory), true);
}

bool TerrainRenderer::UsePyramidMemory(std::unique_ptr<PyramidMemory> memory, bool empty) {
  tilesX = mapWidth / kTileSize;
  tilesY = mapHeight / kTileSize;
  const std::size_t tileCount = static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesY);
  const PyramidLayout layout = LayOutPyramid(mapWidth, mapHeight, fineHeights);
  std::byte* const base = memory->Data();
  pyramidMemory = std::move(memory);
  sampleStore = reinterpret_cast<Sample*>(base);
  heightPlane = fineHeights ? reinterpret_cast<uint16_t*>(base + layout.planeOffset) : nullptr;
  lineHeights = fineHeights ? nullptr : reinterpret_cast<uint8_t*>(base + layout.lineHeightsOffset);
  fineLineHeights = fineHeights ? reinterpret_cast<uint16_t*>(base + layout.lineHeightsOffset) : nullptr;

  Sample* cursor = sampleStore;
  for (int level = 0; level < kLevelCount; ++level) {
    levels[level].reset(new (std::nothrow) Sample*[tileCount]());
    if (!levels[level]) return false;
    const std::size_t stride = GridStrideBytes(level) / sizeof(Sample);
    for (std::size_t t = 0; t < tileCount; ++t) {
      levels[level][t] = cursor;
      cursor += stride;
    }
  }
  // The highest heights bound nothing: a pyramid whose levels are never derived keeps every line.
  if (empty && lineHeights != nullptr) std::fill_n(lineHeights, tileCount * kLineHeightsPerTile, uint8_t{255});
  if (empty && fineLineHeights != nullptr) {
    std::fill_n(fineLineHeights, tileCount * kLineHeightsPerTile, uint16_t{65535});
  }
  return true;
}

void TerrainRenderer::StoreRow(int32_t y, const uint8_t* heights, const uint8_t* bgr) {
  if (y < 0 || y >= mapHeight) return;
  StoreTileRows(*this, y, [heights, bgr](Sample* g, int32_t x0) {
    for (int32_t i = 0; i < kTileSize; i += 4) {
      Sample colours[4];
      FourColours(bgr + 3 * (x0 + i), colours);
      for (int32_t k = 0; k < 4; ++k) g[i + k] = (Sample{heights[x0 + i + k]} << 24) | colours[k];
    }
  });
}

void TerrainRenderer::StoreFineRow(int32_t y, const uint16_t* heights, const uint8_t* bgr) {
  if (y < 0 || y >= mapHeight || heightPlane == nullptr) return;
  StoreTileRows(*this, y, [this, y, heights, bgr](Sample* g, int32_t x0) {
    for (int32_t i = 0; i < kTileSize; i += 4) {
      Sample colours[4];
      FourColours(bgr + 3 * (x0 + i), colours);
      for (int32_t k = 0; k < 4; ++k) {
        const Sample whole = std::min<Sample>(heights[x0 + i + k] >> 5, 255);
        g[i + k] = (whole << 24) | colours[k];
      }
    }
    uint16_t* plane = heightPlane + (g - sampleStore);
    std::copy(heights + x0, heights + x0 + kTileSize, plane);
    RepeatLast(plane, y % kTileSize);
  });
}

void TerrainRenderer::StoreHeightRow(int32_t y, const uint8_t* row) {
  if (y < 0 || y >= mapHeight) return;
  // The whole word is replaced, so the colour bits start at 0 for the albedo row to OR into.
  StoreTileRows(*this, y, [row](Sample* g, int32_t x0) {
    for (int32_t i = 0; i < kTileSize; ++i) g[i] = Sample{row[x0 + i]} << 24;
  });
}

void TerrainRenderer::StoreAlbedoRow(int32_t y, const uint8_t* row) {
  if (y < 0 || y >= mapHeight) return;
  StoreTileRows(*this, y, [row](Sample* g, int32_t x0) {
    for (int32_t i = 0; i < kTileSize; i += 4) {
      Sample colours[4];
      FourColours(row + 3 * (x0 + i), colours);
      for (int32_t k = 0; k < 4; ++k) g[i + k] |= colours[k];
    }
  });
}

bool TerrainRenderer::DeriveCoarseLevels() {
  // Tiles do not share samples, so each is derived on its own, and a stop is answered between tiles.
  return RunPieces(int64_t{tilesX} * tilesY, [this](int64_t t) {
    if (stopRequested.load(std::memory_order_relaxed)) return false;
    DeriveTileLevels(t);
    return true;
  });
}

void TerrainRenderer::DeriveTileLevels(int64_t t) {
  for (int level = kLevelCount - 2; level >= 0; --level) {
    const int32_t side = GridSide(level);
    const int32_t fineSide = GridSide(level + 1);
    const Sample* fine = levels[level + 1][t];
    Sample* coarse = levels[level][t];
    EveryOtherSample(fine, fineSide, coarse, side);
    if (heightPlane != nullptr) EveryOtherSample(FineHeights(fine), fineSide, heightPlane + (coarse - sampleStore), side);
  }
  if (heightPlane != nullptr) {
    FindLineHeights(FineHeights(levels[kLevelCount - 1][t]), fineLineHeights + t * kLineHeightsPerTile);
  } else {
    FindLineHeights(levels[kLevelCount - 1][t], lineHeights + t * kLineHeightsPerTile);
  }
}

const Sample* TerrainRenderer::TileGrid(int level, int32_t x, int32_t y) const {
  return levels[level][TileIndex(*this, x, y)];
}

const uint8_t* TerrainRenderer::TileLineHeights(int32_t x, int32_t y) const {
  return lineHeights + TileIndex(*this, x, y) * kLineHeightsPerTile;
}

const uint16_t* TerrainRenderer::TileFineLineHeights(int32_t x, int32_t y) const {
  return fineLineHeights + TileIndex(*this, x, y) * kLineHeightsPerTile;
}

}  // namespace terrain
