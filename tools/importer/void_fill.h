// void_fill.h -- no map point is left without a height, however large the hole.
#pragma once

#include <cstdint>
#include <vector>

namespace importer {

// Fills the voids (NaN) of the working heights from their surroundings, near and far alike, by a
// pyramid of means: each level halves the resolution and holds the mean of the known points under
// each of its cells; a void takes the bilinear mix of the filled level above it. Linear in the
// number of points, so a missing tile costs no more than its points. The levels from kKeptLevel up
// are gathered in the first pass over the rows and kept whole (a 256th of the points); the finer
// ones are made again around the rows being filled, so any band of rows is filled exactly as the
// whole grid would be.
class VoidFill {
 public:
  static constexpr int kKeptLevel = 4;
  // Rows are gathered in whole blocks of this many (the last block may be short).
  static constexpr int32_t kBlockRows = 1 << kKeptLevel;

  VoidFill(int32_t width, int32_t height);

  // The rows [first, first + count) of the grid, in the first pass; `first` is a multiple of
  // kBlockRows and so is `count` unless the rows end the grid. Threads may gather different rows
  // at once.
  void Gather(int32_t first, int32_t count, const float* rows);
  // After every row was gathered; false when no point of the grid is known.
  bool Complete();

  bool HasVoids(int32_t first, int32_t count) const;
  // The rows a fill of the rows [first, first + count) reads: those and some around them.
  void ReadRange(int32_t first, int32_t count, int32_t& readFirst, int32_t& readCount) const;
  // Fills the voids of the rows [first, first + count) of `rows`, which holds the rows of their
  // ReadRange, unfilled.
  void Fill(int32_t readFirst, int32_t readCount, float* rows, int32_t first, int32_t count) const;

 private:
  // Means of one level, NaN where nothing under a cell is known; rows [firstRow, firstRow + rows)
  // of a level of `width` x `height` cells.
  struct Level {
    int32_t width = 0;
    int32_t height = 0;
    int32_t firstRow = 0;
    int32_t rows = 0;
    std::vector<double> sums;
    std::vector<uint32_t> counts;
    std::vector<float> filled;

    float Mean(std::size_t i) const;
    // The filled value at cell (x, y) of the level below this one, from this level's filled cells.
    float Below(int32_t x, int32_t y) const;
  };
  // The next coarser level of `fine`, over whole cells of it.
  static Level Coarser(const Level& fine);
  // Fills the voids of `fine` from the filled `coarse`.
  static void FillFrom(const Level& coarse, Level& fine);

  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> voidRows_;  // per grid row: whether any point is NaN
  Level kept_;                     // level kKeptLevel, whole, filled by Complete
};

}  // namespace importer
