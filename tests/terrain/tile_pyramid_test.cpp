// tile_pyramid_test.cpp -- the store's layout, the repeated edges, the levels and the wrapped lookup.
#include "terrain/tile_pyramid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "terrain/terrain_renderer.h"

namespace terrain {
namespace {

// Every pixel of a map up to 4096 square gets its own word.
uint8_t HeightAt(int32_t x, int32_t y) { return static_cast<uint8_t>(x + 3 * y); }
// Red and green carry the low eight bits of x and y; blue supplies the bits above them.
uint8_t RedAt(int32_t x, int32_t) { return static_cast<uint8_t>(x); }
uint8_t GreenAt(int32_t, int32_t y) { return static_cast<uint8_t>(y); }
// Bits 8 to 11 of x go in the low half and those of y in the high half. Pixel (300, 513) gets red
// 44, green 1 and blue 0x21, so pixels a whole tile apart still differ.
uint8_t BlueAt(int32_t x, int32_t y) { return static_cast<uint8_t>(((x >> 8) & 15) | ((y >> 8) << 4)); }

Sample PixelWord(int32_t x, int32_t y) {
  return Sample{HeightAt(x, y)} << 24 | Sample{RedAt(x, y)} << 16 | Sample{GreenAt(x, y)} << 8 |
         Sample{BlueAt(x, y)};
}

// 16-bit heights with a fraction everywhere and whole parts from 0 to 2047.
uint16_t FineHeightAt(int32_t x, int32_t y) { return static_cast<uint16_t>(x * 37 + y * 1001 + 5); }

// With 16-bit heights the word holds the whole part up to 255 above the same colour.
Sample FinePixelWord(int32_t x, int32_t y) {
  // The low five bits are the fraction, so the shift leaves the whole part. At (1, 0) the height
  // 42 gives 1; at (0, 10) the height 10015 gives 312, held at 255. The mask drops the 8-bit
  // pattern's height byte, which has no place here.
  return std::min<Sample>(FineHeightAt(x, y) >> 5, 255) << 24 | (PixelWord(x, y) & 0xFFFFFFu);
}

// Fills one colour row in the byte order that the colour rows are stored from: blue, green, red.
// The row's length sets the number of pixels.
void Colours(int32_t y, std::vector<uint8_t>& row) {
  for (std::size_t x = 0; x < row.size() / 3; ++x) {
    row[3 * x] = BlueAt(static_cast<int32_t>(x), y);
    row[3 * x + 1] = GreenAt(static_cast<int32_t>(x), y);
    row[3 * x + 2] = RedAt(static_cast<int32_t>(x), y);
  }
}

// Loads a patterned map the way the loader does: all height rows, all colour rows, then the
// levels; or with 16-bit heights, each row whole.
std::unique_ptr<TerrainRenderer> PatternedPyramid(int32_t width, int32_t height, bool fine = false) {
  auto r = std::make_unique<TerrainRenderer>();
  // The size and the kind of heights must be set before AllocatePyramid, which lays out the memory
  // from them.
  r->mapWidth = width;
  r->mapHeight = height;
  r->fineHeights = fine;
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function returning
  // void.
  EXPECT_TRUE(r->AllocatePyramid());
  // Long enough for a colour row; the 8-bit height rows use just its first `width` bytes.
  std::vector<uint8_t> row(3 * static_cast<std::size_t>(width));
  if (fine) {
    std::vector<uint16_t> heights(static_cast<std::size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) heights[x] = FineHeightAt(x, y);
      Colours(y, row);
      r->StoreFineRow(y, heights.data(), row.data());
    }
  } else {
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) row[x] = HeightAt(x, y);
      r->StoreHeightRow(y, row.data());
    }
    for (int32_t y = 0; y < height; ++y) {
      Colours(y, row);
      r->StoreAlbedoRow(y, row.data());
    }
  }
  r->DeriveCoarseLevels();
  return r;
}

// Reads a grid row by row: i is the column, j the row, and a row is GridSide(level) samples long.
Sample At(const Sample* grid, int level, int32_t i, int32_t j) { return grid[j * GridSide(level) + i]; }

TEST(TilePyramidLayout, StridesAndLevelOffsetsAreFixed) {
  // A grid has 2^L + 1 samples a side at four bytes each, rounded up to a multiple of 8: level 1
  // is 9 samples, 36 bytes, so 40; level 8 is 257 x 257 samples, 264196 bytes, so 264200.
  const uint32_t strides[kLevelCount] = {16, 40, 104, 328, 1160, 4360, 16904, 66568, 264200};
  // Each offset is the sum of the strides before it, for example 16 + 40 + 104 = 160 for level 3.
  const uint32_t offsets[kLevelCount] = {0, 16, 56, 160, 488, 1648, 6008, 22912, 89480};
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(GridStrideBytes(level), strides[level]);
    EXPECT_EQ(LevelOffsetBytes(level), offsets[level]);
  }
  // One past the last level gives the bytes of all nine grids of a tile: 89480 + 264200.
  EXPECT_EQ(LevelOffsetBytes(kLevelCount), 353680u);
}

TEST(TilePyramidLayout, StoreSizeIsComputedIn64Bits) {
  EXPECT_EQ(StoreBytes(256, 256), 524288u);
  // Eight bytes a pixel on a side of 65280 come to far more than 32 bits can hold, so a narrower
  // product would wrap.
  EXPECT_EQ(StoreBytes(kMaxMapSide, kMaxMapSide), 34091827200ull);
}

// Tile t of level L starts at byte N * S(L) + t * stride(L), on an 8-byte boundary.
TEST(TilePyramidLayout, GridsArePackedLevelByLevelInTileOrder) {
  for (const auto& [width, height] : {std::pair{256, 256}, std::pair{512, 512}, std::pair{768, 256}}) {
    TerrainRenderer r;
    r.mapWidth = width;
    r.mapHeight = height;
    ASSERT_TRUE(r.AllocatePyramid());
    EXPECT_EQ(r.tilesX, width / 256);
    EXPECT_EQ(r.tilesY, height / 256);
    const std::size_t tiles = static_cast<std::size_t>(r.tilesX) * r.tilesY;
    const auto* base = reinterpret_cast<const std::byte*>(r.sampleStore);
    for (int level = 0; level < kLevelCount; ++level) {
      for (std::size_t t = 0; t < tiles; ++t) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " level " << level << " tile " << t);
        const std::ptrdiff_t offset = reinterpret_cast<const std::byte*>(r.levels[level][t]) - base;
        // With four tiles, tile 1 of level 1 starts at 4 * 16 + 1 * 40 = 104.
        const std::size_t expected = tiles * LevelOffsetBytes(level) + t * GridStrideBytes(level);
        EXPECT_EQ(offset, static_cast<std::ptrdiff_t>(expected));
        EXPECT_EQ(offset % 8, 0);
      }
    }
  }
}

TEST(TilePyramidAllocation, RefusesSizesThatAreNotWholeTilesWithinTheFormat) {
  // Zero and negative sides, sides that are no multiple of 256, and 65536, which is a multiple but
  // lies beyond the largest side. A refusal must leave the store null and the tile count at zero.
  for (const auto& [width, height] : {std::pair{0, 256}, std::pair{256, 0}, std::pair{-256, 256},
                                     std::pair{300, 256}, std::pair{256, 511}, std::pair{65536, 256}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    TerrainRenderer r;
    r.mapWidth = width;
    r.mapHeight = height;
    EXPECT_FALSE(r.AllocatePyramid());
    EXPECT_EQ(r.sampleStore, nullptr);
    EXPECT_EQ(r.tilesX, 0);
  }
}

TEST(TilePyramid, SampleWordHoldsHeightThenRedGreenBlue) {
  TerrainRenderer r;
  r.mapWidth = 256;
  r.mapHeight = 256;
  ASSERT_TRUE(r.AllocatePyramid());
  std::vector<uint8_t> heights(256, 0), colours(3 * 256, 0);
  heights[5] = 200;
  colours[15] = 10;  // blue, green, red of x = 5
  colours[16] = 20;
  colours[17] = 30;
  // The two calls fill different bytes of the same word: the height goes in the top byte, and the
  // colours must join it without disturbing it.
  r.StoreHeightRow(0, heights.data());
  r.StoreAlbedoRow(0, colours.data());
  EXPECT_EQ(At(r.levels[8][0], 8, 5, 0), 0xC81E140Au);  // 200, 30, 20, 10
}

TEST(TilePyramid, RowsOutsideTheMapAreIgnored) {
  const auto r = PatternedPyramid(256, 256);
  const std::vector<uint8_t> stray(3 * 256, 0xEE);
  // Just outside at either end, a whole tile below, and far above. Row 256 matters most: the grid
  // does have a row of that index, the repeated one, which a stray store could overwrite.
  for (int32_t y : {-1, -256, 256, 1 << 20}) {
    r->StoreHeightRow(y, stray.data());
    r->StoreAlbedoRow(y, stray.data());
  }
  const Sample* g = r->levels[8][0];
  for (int32_t j : {0, 255, 256}) {
    for (int32_t i : {0, 255, 256}) EXPECT_EQ(At(g, 8, i, j), PixelWord(std::min(i, 255), std::min(j, 255)));
  }
}

TEST(TilePyramid, OneTileLevelZeroCornersComeFromItsOwnEdges) {
  const auto r = PatternedPyramid(256, 256);
  const Sample* g = r->levels[0][0];
  EXPECT_EQ(At(g, 0, 0, 0), PixelWord(0, 0));
  // Level 0 has a spacing of 256, so its second sample would fall on the neighbour's first pixel;
  // it is held at 255 instead.
  EXPECT_EQ(At(g, 0, 1, 0), PixelWord(255, 0));
  EXPECT_EQ(At(g, 0, 0, 1), PixelWord(0, 255));
  EXPECT_EQ(At(g, 0, 1, 1), PixelWord(255, 255));
}

TEST(TilePyramid, RepeatedColumnIsTheTilesOwnNotTheNeighbours) {
  const auto r = PatternedPyramid(512, 256);
  EXPECT_EQ(At(r->levels[8][1], 8, 0, 0), PixelWord(256, 0));
  EXPECT_EQ(At(r->levels[8][0], 8, 256, 0), PixelWord(255, 0));
  // Guards the test itself: if the pattern gave both pixels the same word, the checks above could
  // not tell the tile's own edge from its neighbour's.
  EXPECT_NE(PixelWord(255, 0), PixelWord(256, 0));
}

TEST(TilePyramid, LevelSevenTakesEveryOtherSampleUpToTheRepeatedEdge) {
  const auto r = PatternedPyramid(256, 256);
  // Sample 128 would stand at pixel 256 and is held at 255, while sample 127 stands at 254, so the
  // last step spans one pixel rather than two.
  EXPECT_EQ(At(r->levels[7][0], 7, 128, 0), PixelWord(255, 0));
  EXPECT_EQ(At(r->levels[7][0], 7, 127, 0), PixelWord(254, 0));
}

// Every sample of every level of every tile against the pixel it stands for, and with 16-bit
// heights every height of the plane too.
TEST(TilePyramid, EveryLevelSamplesTheTilesPixelsWithRepeatedLastColumnAndRow) {
  for (const bool fine : {false, true}) {
    SCOPED_TRACE(fine ? "16-bit heights" : "8-bit heights");
    // Two tiles by three, so that mixing up tile columns and rows shows.
    const auto r = PatternedPyramid(512, 768, fine);
    for (int32_t ty = 0; ty < r->tilesY; ++ty) {
      for (int32_t tx = 0; tx < r->tilesX; ++tx) {
        for (int level = 0; level < kLevelCount; ++level) {
          const Sample* g = r->levels[level][ty * r->tilesX + tx];
          const int32_t spacing = 1 << (8 - level);
          int failures = 0;
          for (int32_t j = 0; j < GridSide(level); ++j) {
            for (int32_t i = 0; i < GridSide(level); ++i) {
              // The clamp comes before the tile's origin matters: it limits the position within
              // the tile, so an edge sample never reads from the next tile.
              const int32_t x = 256 * tx + std::min(i * spacing, 255);
              const int32_t y = 256 * ty + std::min(j * spacing, 255);
              const bool right = fine ? At(g, level, i, j) == FinePixelWord(x, y) &&
                                            r->FineHeights(g)[j * GridSide(level) + i] == FineHeightAt(x, y)
                                      : At(g, level, i, j) == PixelWord(x, y);
              // Every sample is compared, but at most three failures are reported per grid, to
              // keep a broken layout readable.
              if (!right && failures++ < 3) {
                ADD_FAILURE() << "tile (" << tx << "," << ty << ") level " << level << " sample (" << i << ","
                              << j << ")";
              }
            }
          }
        }
      }
    }
  }
}

// The parts of the memory: grids, the plane of 16-bit heights in the same order, line heights (of
// 16 bits with 16-bit heights).
TEST(TilePyramidLayout, EightBitMapsKeepTheirBlockAndSixteenBitOnesAddAPlane) {
  for (const bool fine : {false, true}) {
    TerrainRenderer r;
    r.mapWidth = 768;
    r.mapHeight = 512;
    r.fineHeights = fine;
    ASSERT_TRUE(r.AllocatePyramid());
    const auto* base = reinterpret_cast<const std::byte*>(r.sampleStore);
    // 768 x 512 is 3 x 2 tiles, each with 353680 bytes of grids.
    const std::ptrdiff_t grids = 6 * 353680;
    const PyramidLayout layout = LayOutPyramid(768, 512, fine);
    const void* lineHeights = fine ? static_cast<const void*>(r.fineLineHeights) : r.lineHeights;
    // The plane has a two-byte height for each four-byte sample, hence half the grids' size. Line
    // heights therefore start at byte 2122080 with 8-bit heights and at 3183120 with 16-bit ones.
    EXPECT_EQ(static_cast<const std::byte*>(lineHeights) - base, fine ? grids + grids / 2 : grids);
    EXPECT_EQ(layout.usedBytes, layout.lineHeightsOffset + 6 * 514u * (fine ? 2 : 1));
    if (fine) {
      EXPECT_EQ(reinterpret_cast<const std::byte*>(r.heightPlane) - base, grids);
      // A sample and its fine height share one index, counted from the start of the store and of
      // the plane.
      EXPECT_EQ(r.FineHeights(r.levels[5][4]), r.heightPlane + (r.levels[5][4] - r.sampleStore));
      EXPECT_EQ(layout.blockBytes, layout.usedBytes);
    } else {
      EXPECT_EQ(r.heightPlane, nullptr);
      // Here the block is larger than what is used: 3145728 bytes against 2125164.
      EXPECT_EQ(layout.blockBytes, StoreBytes(768, 512));
    }
  }
}

// A pixel origin and the tile it must resolve to after wrapping.
struct LookupCase {
  int32_t x, y;
  int32_t tileColumn, tileRow;
};

TEST(TilePyramid, LookupWrapsOriginsBeyondTheMap) {
  TerrainRenderer r;
  r.mapWidth = 1024;
  r.mapHeight = 512;
  ASSERT_TRUE(r.AllocatePyramid());
  // The map is 4 x 2 tiles. Origin 1280 is tile 5, which wraps to column 1; row origin 5376 is
  // tile 21, which wraps to row 1.
  const LookupCase cases[] = {
      {0, 0, 0, 0},       {1280, 0, 1, 0},    {5120, 0, 0, 0},   {768, 256, 3, 1},
      {5376, 5120, 1, 0}, {6144, 5376, 0, 1}, {1023 * 256, 511 * 256, 3, 1},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin (" << c.x << "," << c.y << ")");
    for (int level = 0; level < kLevelCount; ++level) {
      EXPECT_EQ(r.TileGrid(level, c.x, c.y), r.levels[level][c.tileRow * 4 + c.tileColumn]);
    }
  }
}

}  // namespace
}  // namespace terrain
