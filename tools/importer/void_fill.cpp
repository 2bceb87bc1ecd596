// void_fill.cpp -- count-weighted means up the pyramid, bilinear fills down it.
#include "void_fill.h"

#include <algorithm>
#include <cmath>

namespace importer {

namespace {

// Fills NaN points from a pyramid of sums and counts, in two passes. Gather reduces blocks of rows
// to the kept level, and Complete carries that level up to a single cell and fills it back down.
// After that, Fill rebuilds the finer levels around a band of rows and descends from the kept
// level to the points. Fill reads what Complete leaves in kept_, so the order is Gather for all
// rows, then Complete, then Fill.
int32_t CeilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

}  // namespace

// NaN marks a cell with no known point under it, which FillFrom then takes as a void.
float VoidFill::Level::Mean(std::size_t i) const {
  return counts[i] > 0 ? static_cast<float>(sums[i] / counts[i]) : NAN;
}

float VoidFill::Level::Below(int32_t x, int32_t y) const {
  // Centres of fine cells sit a quarter of a coarse cell off the coarse centres: x = 5 gives 2.25,
  // so cells 2 and 3 mix with tx = 0.25, and x = 4 gives 1.75, three quarters of the way from cell
  // 1 to 2. The clamp holds the border value instead of extrapolating.
  const float cx = std::clamp(0.5f * static_cast<float>(x) - 0.25f, 0.0f, static_cast<float>(width - 1));
  const float cy = std::clamp(0.5f * static_cast<float>(y) - 0.25f, 0.0f, static_cast<float>(height - 1));
  const int32_t x0 = static_cast<int32_t>(cx);
  const int32_t x1 = std::min(x0 + 1, width - 1);
  const int32_t gy0 = static_cast<int32_t>(cy);
  // Rows beyond those held are near the edge of what was read, which the fill of the rows asked
  // for does not reach.
  const int32_t y0 = std::clamp(gy0, firstRow, firstRow + rows - 1) - firstRow;
  // Two limits apply: the level's last row, then the rows held in memory. Subtracting firstRow
  // turns the level's row into an index into `filled`.
  const int32_t y1 = std::clamp(std::min(gy0 + 1, height - 1), firstRow, firstRow + rows - 1) - firstRow;
  const float tx = cx - static_cast<float>(x0);
  const float ty = cy - static_cast<float>(gy0);
  const auto at = [&](int32_t cellX, int32_t row) { return filled[static_cast<std::size_t>(row) * width + cellX]; };
  const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
  const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
  return top + (bottom - top) * ty;
}

// Adds sums and counts rather than averaging means, so each known point weighs the same however
// unevenly the voids lie.
VoidFill::Level VoidFill::Coarser(const Level& fine) {
  Level coarse;
  coarse.width = CeilDiv(fine.width, 2);
  coarse.height = CeilDiv(fine.height, 2);
  coarse.firstRow = fine.firstRow / 2;
  // Rounds the end up and the start down, so partly covered cells are included: fine rows 3 to 7
  // give coarse rows 1 to 3.
  coarse.rows = CeilDiv(fine.firstRow + fine.rows, 2) - coarse.firstRow;
  const std::size_t cells = static_cast<std::size_t>(coarse.width) * coarse.rows;
  coarse.sums.assign(cells, 0.0);
  coarse.counts.assign(cells, 0);
  for (int32_t j = 0; j < fine.rows; ++j) {
    const std::size_t to = static_cast<std::size_t>((fine.firstRow + j) / 2 - coarse.firstRow) * coarse.width;
    const std::size_t from = static_cast<std::size_t>(j) * fine.width;
    for (int32_t x = 0; x < fine.width; ++x) {
      coarse.sums[to + x / 2] += fine.sums[from + x];
      coarse.counts[to + x / 2] += fine.counts[from + x];
    }
  }
  return coarse;
}

// Needs `coarse.filled` set already, so levels are filled from the coarsest down. Cells with a
// mean of their own keep it.
void VoidFill::FillFrom(const Level& coarse, Level& fine) {
  fine.filled.resize(fine.sums.size());
  for (int32_t j = 0; j < fine.rows; ++j) {
    for (int32_t x = 0; x < fine.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(j) * fine.width + x;
      const float mean = fine.Mean(i);
      fine.filled[i] = std::isnan(mean) ? coarse.Below(x, fine.firstRow + j) : mean;
    }
  }
}

VoidFill::VoidFill(int32_t width, int32_t height)
    : width_(width), height_(height), voidRows_(static_cast<std::size_t>(height), 0) {
  // Dividing by the block size and rounding up gives the same size as halving and rounding up four
  // times: 100 becomes 50, 25, 13, 7, and so does 100 / 16.
  kept_.width = CeilDiv(width, kBlockRows);
  kept_.height = kept_.rows = CeilDiv(height, kBlockRows);
  kept_.sums.assign(static_cast<std::size_t>(kept_.width) * kept_.height, 0.0);
  kept_.counts.assign(kept_.sums.size(), 0);
}

namespace {

// Level 1 of the rows [first, first + count) of a grid of width x height points.
template <typename Level>
Level FirstLevel(int32_t width, int32_t height, int32_t first, int32_t count, const float* rows) {
  Level level;
  level.width = CeilDiv(width, 2);
  level.height = CeilDiv(height, 2);
  level.firstRow = first / 2;
  level.rows = CeilDiv(first + count, 2) - level.firstRow;
  level.sums.assign(static_cast<std::size_t>(level.width) * level.rows, 0.0);
  level.counts.assign(level.sums.size(), 0);
  for (int32_t j = 0; j < count; ++j) {
    const std::size_t to = static_cast<std::size_t>((first + j) / 2 - level.firstRow) * level.width;
    const float* row = rows + static_cast<std::size_t>(j) * width;
    for (int32_t x = 0; x < width; ++x) {
      // A single NaN added to a sum would spoil the means of all the levels above it.
      if (std::isnan(row[x])) continue;
      level.sums[to + x / 2] += row[x];
      level.counts[to + x / 2] += 1;
    }
  }
  return level;
}

}  // namespace

void VoidFill::Gather(int32_t first, int32_t count, const float* rows) {
  for (int32_t j = 0; j < count; ++j) {
    const float* row = rows + static_cast<std::size_t>(j) * width_;
    // One byte per row, so threads gathering different rows write to separate elements.
    voidRows_[static_cast<std::size_t>(first + j)] =
        std::any_of(row, row + width_, [](float v) { return std::isnan(v); });
  }
  Level level = FirstLevel<Level>(width_, height_, first, count, rows);
  // FirstLevel made level 1, so three more halvings reach level 4. A block starting at row 32
  // lands on kept row 2.
  for (int k = 1; k < kKeptLevel; ++k) level = Coarser(level);
  // Whole rows of the kept level: no other window touches them.
  std::copy(level.sums.begin(), level.sums.end(),
            kept_.sums.begin() + static_cast<std::ptrdiff_t>(level.firstRow) * kept_.width);
  std::copy(level.counts.begin(), level.counts.end(),
            kept_.counts.begin() + static_cast<std::ptrdiff_t>(level.firstRow) * kept_.width);
}

bool VoidFill::Complete() {
  std::vector<Level> levels = {kept_};
  while (levels.back().width > 1 || levels.back().height > 1) levels.push_back(Coarser(levels.back()));
  Level& top = levels.back();
  // The one top cell covers the whole grid, so NaN here means that no point is known.
  top.filled = {top.Mean(0)};
  if (std::isnan(top.filled[0])) return false;
  for (std::size_t k = levels.size() - 1; k > 0; --k) FillFrom(levels[k], levels[k - 1]);
  // Keeps the filled copy, since Fill reads `kept_.filled` and not the sums.
  kept_ = std::move(levels.front());
  return true;
}

bool VoidFill::HasVoids(int32_t first, int32_t count) const {
  return std::any_of(voidRows_.begin() + first, voidRows_.begin() + first + count, [](uint8_t v) { return v != 0; });
}

void VoidFill::ReadRange(int32_t first, int32_t count, int32_t& readFirst, int32_t& readCount) const {
  // One block beyond the rows on each side covers how far the fine levels' edges reach in.
  readFirst = std::max(0, (first - kBlockRows) / kBlockRows * kBlockRows);
  const int32_t end = std::min(height_, CeilDiv(first + count + kBlockRows, kBlockRows) * kBlockRows);
  readCount = end - readFirst;
}

void VoidFill::Fill(int32_t readFirst, int32_t readCount, float* rows, int32_t first, int32_t count) const {
  // The levels are built before any void in `rows` is overwritten, so filled values never count as
  // known points.
  std::vector<Level> levels = {FirstLevel<Level>(width_, height_, readFirst, readCount, rows)};
  while (static_cast<int>(levels.size()) < kKeptLevel - 1) levels.push_back(Coarser(levels.back()));
  // Joins the locally rebuilt level 3 to the kept level 4, which carries heights in from beyond
  // the rows read.
  FillFrom(kept_, levels.back());
  for (std::size_t k = levels.size() - 1; k > 0; --k) FillFrom(levels[k], levels[k - 1]);
  const Level& firstLevel = levels.front();
  for (int32_t y = first; y < first + count; ++y) {
    float* row = rows + static_cast<std::size_t>(y - readFirst) * width_;
    for (int32_t x = 0; x < width_; ++x) {
      if (std::isnan(row[x])) row[x] = firstLevel.Below(x, y);
    }
  }
}

}  // namespace importer
