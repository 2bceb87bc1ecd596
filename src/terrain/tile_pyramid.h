// tile_pyramid.h -- the fixed layout of the sample store: grid sizes, strides and level offsets.
#pragma once

#include <cstdint>

#include "terrain/terrain_renderer.h"

namespace terrain {

// Samples per side of a level-`level` grid: 2^level + 1.
constexpr int32_t GridSide(int level) { return (1 << level) + 1; }

// Bytes from one grid of a level to the next: 4 * side^2 rounded up to 8, so every grid starts
// on an 8-byte boundary.
constexpr uint32_t GridStrideBytes(int level) {
  const uint32_t side = static_cast<uint32_t>(GridSide(level));
  return (4u * side * side + 7u) & ~7u;
}

// S(level): the per-tile bytes of all coarser levels, which are packed before this one.
constexpr uint32_t LevelOffsetBytes(int level) {
  uint32_t sum = 0;
  for (int l = 0; l < level; ++l) sum += GridStrideBytes(l);
  return sum;
}

// A 16-bit height v stands for v / 32 height units.
constexpr double kFineHeightUnit = 1.0 / 32.0;

// The largest map side the pyramid takes: the largest multiple of 256 a 16-bit image size holds.
constexpr int32_t kMaxMapSide = 65280;

// The store's size, mapWidth * mapHeight * 8 bytes, in 64 bits: 65280^2 * 8 does not fit 32.
constexpr uint64_t StoreBytes(int32_t mapWidth, int32_t mapHeight) {
  return static_cast<uint64_t>(mapWidth) * static_cast<uint64_t>(mapHeight) * 8u;
}

static_assert(LevelOffsetBytes(kLevelCount) <= kTileSize * kTileSize * 8,
              "the grids of a tile fit the store's share of that tile");

// Where the parts of a pyramid lie in its memory, in bytes from its start: the grids of every
// level first (as above), then with 16-bit heights the plane of their heights (a uint16 for each
// sample, in the same order as the samples), then each tile's line heights (a byte each, or a
// uint16 with 16-bit heights).
struct PyramidLayout {
  uint64_t planeOffset = 0;        // 0 when the heights are 8-bit, which need no plane
  uint64_t lineHeightsOffset = 0;
  uint64_t usedBytes = 0;          // to the end of the line heights
  uint64_t blockBytes = 0;         // taken in memory: today's 8 bytes a map sample for 8-bit maps
};

PyramidLayout LayOutPyramid(int32_t mapWidth, int32_t mapHeight, bool fineHeights);

}  // namespace terrain
