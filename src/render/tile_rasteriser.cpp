// tile_rasteriser.cpp -- the per-line walk of a tile grid: first visible sample, then one span
// per sample that lands in a new column.
#include "render/tile_rasteriser.h"

#include <xmmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "render/band_spans.h"
#include "render/column_span_writer.h"
#include "render/line_occlusion.h"
#include "render/repeated_sum.h"
#include "render/span_colour.h"
#include "render/tile_projection.h"
#include "terrain/tile_line_heights.h"

namespace render {

using terrain::Sample;
using terrain::TerrainRenderer;

namespace {

constexpr int32_t kBatch = 16;  // samples projected ahead of their span decisions
// A line along y reads one word per grid row, each from a cache line of its own, and the grids of
// a large frame's levels outgrow the caches: each sample's word is asked for this many samples
// ahead, the next batch's, so that it has arrived when the walk gets there. It may lie beyond the
// line's end, even beyond the grid; a prefetch never faults.
constexpr int32_t kPrefetchAhead = kBatch;

// The address is worked out as an integer: the pointer may lie outside the grid.
template <typename Element>
[[gnu::always_inline]] inline void PrefetchSample(const Element* grid, int32_t index) {
  const uintptr_t address =
      reinterpret_cast<uintptr_t>(grid) + static_cast<uintptr_t>(static_cast<intptr_t>(index) * intptr_t{sizeof(Element)});
  _mm_prefetch(reinterpret_cast<const char*>(address), _MM_HINT_T0);
}
static_assert(kBatch % 2 == 0, "a batch is projected in pairs; only its last may be short of one");

// What every line of one DrawTile call shares, held apart from the renderer so that the walk
// keeps it in registers across the span writes.
struct LineWalk {
  const Sample* grid;
  const uint8_t* lineHeights;        // the tile's (tile_line_heights.h), for 8-bit heights
  const uint16_t* fineHeights;       // with 16-bit heights: the grid's (times 32); else null
  const uint16_t* fineLineHeights;   // with 16-bit heights: the tile's line heights

  Projection projection;
  double cosHeading;
  double sinHeading;
  double viewX;
  double viewY;
  double stepDepth;
  float stepLateral;
  int32_t stepIndex;
  int32_t n;
};

// The number of leading samples of a line that are certainly not visible: all of them when no
// sample can be. Each visibility limit is linear along the line (depth - 50 and the two side
// limits), so it is judged from the line's two ends; the slack covers the rounding of the walk's
// accumulated steps, so a sample counted here is never one the walk would find visible.
int32_t HiddenLead(const LineWalk& walk, double depth, double lateral) {
  constexpr double kSlack = 1e-3;
  const double sinHalfFov = walk.projection.sinHalfFov;
  const double cosHalfFov = walk.projection.cosHalfFov;
  const double n = walk.n;
  const double stepLateral = walk.stepLateral;
  const double limits[3][2] = {
      {depth - kNearLimit, walk.stepDepth},
      {sinHalfFov * depth + cosHalfFov * lateral, sinHalfFov * walk.stepDepth + cosHalfFov * stepLateral},
      {sinHalfFov * depth - cosHalfFov * lateral, sinHalfFov * walk.stepDepth - cosHalfFov * stepLateral},
  };
  double lead = 0.0;
  for (const auto& [start, step] : limits) {
    if (start >= -kSlack) continue;                      // may hold from the first sample on
    if (start + n * step < -kSlack) return walk.n + 1;   // fails at both ends, so everywhere
    lead = std::max(lead, (-kSlack - start) / step);     // fails before this sample
  }
  return static_cast<int32_t>(lead);
}

// What the walk reads for a sample's height: its word, whose top byte is the height of an 8-bit
// map, or with kFine the height of the plane, 32 times the height; and the height it stands for.
template <bool kFine>
uint32_t RawHeight(const LineWalk& walk, int32_t index) {
  return kFine ? walk.fineHeights[index] : walk.grid[index];
}
template <bool kFine>
double HeightOf(uint32_t raw) {
  return kFine ? raw * terrain::kFineHeightUnit : raw >> 24;
}

// The whole frame on one thread: each span decided on the renderer's own tops and drawn whole.
// Held by value, so that the walk keeps the tops and the target in registers.
struct FrameSpans {
  static constexpr bool kBanded = false;
  int32_t* tops;
  PixelColumns target;

  [[gnu::always_inline]] void Span(int32_t prevCol, int32_t prevTop, int32_t col, int32_t newTop, Sample word,
                                   double depth) {
    if (!IsSpanHidden(tops, prevCol, prevTop, col, newTop)) {
      FillSpan(tops, target, prevCol, prevTop, col, newTop, SpanColour(word, depth));
    }
  }

  int32_t FirstColumnNotAbove(int32_t first, int32_t last, int32_t top) const {
    return render::FirstColumnNotAbove(tops, first, last, top);
  }
};

// A walk point: the depth and lateral of a line's current sample, and the sample's index.
struct WalkPoint {
  double depth;
  float lateral;
  int32_t index;
  int32_t sample;
};

// Whether the walk point lies inside both side limits by at least `slack`.
bool ClearsSides(const Projection& projection, const WalkPoint& point, double slack) {
  const double ahead = projection.sinHalfFov * point.depth;
  return ahead - std::fabs(projection.cosHalfFov * point.lateral) >= slack;
}

// How many steps from the walk point until the samples lie at or right of `column`, less a
// margin, measured along the line: the sample j steps on lies at or right of the ratio `target`
// of lateral to depth where j * (stepLateral - target * stepDepth) >= target * depth - lateral, a
// linear test in j while the depth stays positive, as it does on the visible stretch. Negative
// when the walk point is there already; infinite when the line never gets there.
double StepsToColumn(const LineWalk& walk, const WalkPoint& point, double column) {
  const double target = (column - walk.projection.centre) / (walk.projection.columnScale16 / 65536.0);
  const double num = target * point.depth - point.lateral;
  if (num <= 0.0) return -1.0;
  const double denom = walk.stepLateral - target * walk.stepDepth;
  return denom > 0.0 ? num / denom : std::numeric_limits<double>::infinity();
}

// For a band: the last sample of the line whose span can reach the band's known columns. From the
// first sample at or right of knownEnd on, the line's previous column stands there, so every
// later span starts right of the known columns.
int32_t LastSampleForBand(const LineWalk& walk, int32_t knownEnd, const WalkPoint& point) {
  const double steps = StepsToColumn(walk, point, knownEnd + kMarginColumns);
  if (steps > walk.n - point.sample) return walk.n;
  return point.sample + std::max(static_cast<int32_t>(std::ceil(steps)), 0) + 1;
}

// Moves the walk from the line's first visible sample to a later sample p whose spans and those
// before it all end left of `column`, and which would be the line's previous drawn sample there
// (prevCol, prevTop), so that the walk can go on from p as if it had drawn every sample before.
// The walk's sums are rounded as in the whole walk (RepeatedSum). False when no sample of the
// rest of the line comes near the column. Leaves everything as it was when the jump cannot be
// shown to be exact.
template <bool kFine>
bool SkipLeftOf(const LineWalk& walk, int32_t column, WalkPoint& point, int32_t& prevCol, int32_t& prevTop) {
  const double steps = StepsToColumn(walk, point, column - kMarginColumns);
  if (steps < 0.0) return true;                             // already there
  if (steps > walk.n - point.sample + 1.0) return false;    // never there
  // The angle along a line is monotone, with the sign of this cross product; the jump relies on
  // columns that only grow.
  if (walk.stepLateral * point.depth - point.lateral * walk.stepDepth <= 0.0) return true;
  const int32_t jump = static_cast<int32_t>(steps) - 1;  // p = f + jump, still left of the margin
  if (jump < 2) return true;

  WalkPoint p = point;
  p.depth = RepeatedSum(p.depth, walk.stepDepth, jump - 2);
  p.lateral = RepeatedSum(p.lateral, walk.stepLateral, jump - 2);
  p.index += (jump - 2) * walk.stepIndex;
  double depths[2];
  float laterals[2];
  uint32_t heights[2];
  for (int32_t k = 0; k < 2; ++k) {  // p - 1 and p
    p.depth += walk.stepDepth;
    p.lateral += walk.stepLateral;
    p.index += walk.stepIndex;
    depths[k] = p.depth;
    laterals[k] = p.lateral;
    heights[k] = RawHeight<kFine>(walk, p.index);
  }
  p.sample += jump;
  // The walk ends at its first sample out of view, so every sample up to p must be in view. The
  // near limit holds between two samples that meet it, as the depth only grows or only falls; each
  // side limit is linear along the line, so it holds between two samples that clear it by more
  // than the single-precision lateral can drift from that line on the way.
  const double drift = 1e-3 + (jump + 1) * std::max(std::fabs(point.lateral), std::fabs(p.lateral)) * 0x1p-23;
  if (!ClearsSides(walk.projection, point, drift) || !ClearsSides(walk.projection, p, drift)) return true;
  int32_t cols[2];
  int32_t tops[2];
  // Both samples drawable, the columns strictly rising into p (so p is the line's largest column
  // so far) and p's own column at or left of `column` (so no skipped span reached beyond it).
  if (walk.projection.ProjectPair<kFine>(depths, laterals, heights, cols, tops) != 3 || cols[0] >= cols[1] ||
      cols[1] <= prevCol || cols[1] > column) {
    return true;
  }
  point = p;
  prevCol = cols[1];
  prevTop = tops[1];
  return true;
}

// Where the frame is not the classic page, a line that leaves it on the right, ahead of the near
// limit, draws its last span up to the frame's edge, so that the last columns get terrain as every
// other does: the span to the sample past the edge keeps its slope and ends at the column past
// the last, which stands for a column that nothing raises.
template <typename Spans>
void SpanToRightEdge(Spans spans, const Projection& projection, int32_t prevCol, int32_t prevTop, double depth,
                     float lateral, Sample word, double height) {
  if (depth < kNearLimit) return;  // the line left by the near limit
  const float inv = static_cast<float>(1.0 / depth);
  const int32_t col = projection.Column(inv, lateral);
  if (col <= prevCol) return;
  const int32_t newTop = projection.Top(height, inv);
  const int32_t edge = std::min(col, projection.width);
  const int32_t slope = (newTop - prevTop) / (col - prevCol);
  spans.Span(prevCol, prevTop, edge, prevTop + (edge - prevCol) * slope, word, depth);
}

// One line of the grid, from the sample at `index`, which stands for map point (px, py), none of
// its samples higher than `highest`. `spans` is a FrameSpans by value, so that the renderer's
// address stays in a register across the span writes, or a BandSpans by reference. kFine: the
// map's heights are 16-bit ones, read from the plane beside the words.
template <typename Spans, bool kFine>
void DrawLine(Spans spans, const LineWalk& walk, int32_t index, int32_t px, int32_t py, double highest) {
  constexpr bool kBanded = std::remove_reference_t<Spans>::kBanded;
  const Sample* const grid = walk.grid;
  const Projection projection = walk.projection;
  const double stepDepth = walk.stepDepth;
  const float stepLateral = walk.stepLateral;
  const int32_t stepIndex = walk.stepIndex;
  const int32_t n = walk.n;
  const float dX = static_cast<float>(px - walk.viewX);
  const float dY = static_cast<float>(py - walk.viewY);
  double depth = dX * walk.cosHeading + dY * walk.sinHeading;
  double lateral = dY * walk.cosHeading - dX * walk.sinHeading;

  // The first visible sample, 0 to n - 1: sample n never starts a line, a span needs two ends.
  // The walk goes through the leading samples known to be hidden without testing them.
  const int32_t lead = HiddenLead(walk, depth, lateral);
  if (lead > n - 1) return;
  // Far lines often lie wholly or in part behind nearer ground. Every span is hidden up to the
  // first column that may stand at or below the line's largest top: a line that cannot reach it
  // is skipped before a sample is projected, and the walk of any other jumps to it.
  const LineReach reach = ReachOf(projection, LineStretch{depth + lead * stepDepth, lateral + lead * double{stepLateral},
                                                          stepDepth, stepLateral, n + 1 - lead, highest});
  const int32_t shows = spans.FirstColumnNotAbove(reach.first, reach.last, reach.largestTop);
  if (shows > reach.last) return;
  int32_t sample = 0;
  for (; sample < lead; ++sample) {
    depth += stepDepth;
    lateral += stepLateral;
    index += stepIndex;
  }
  while (!projection.Visible(depth, lateral)) {
    if (sample == n - 1) return;
    depth += stepDepth;
    lateral += stepLateral;
    index += stepIndex;
    ++sample;
  }
  float inv = static_cast<float>(1.0 / depth);
  int32_t prevCol = std::max(projection.Column(inv, lateral), 0);
  int32_t prevTop = projection.Top(HeightOf<kFine>(RawHeight<kFine>(walk, index)), inv);

  // From here on the lateral is carried in single precision, rounded after every step. The
  // samples are projected a batch at a time, apart from the span decisions, so that the divisions
  // of a batch overlap instead of each waiting on the branches of the sample before it, two at a
  // time once the walk has given each its depth, lateral and word. A batch may project a few
  // samples past the end of the line's visible stretch; they are not drawn.
  float walkLateral = static_cast<float>(lateral);
  int32_t last = n;  // the last sample to draw
  int32_t skipTo = shows - 1;
  WalkPoint point{depth, walkLateral, index, sample};
  if constexpr (kBanded) {
    if (prevCol >= spans.Band().knownEnd) return;  // the line's spans all lie right of the known columns
    last = LastSampleForBand(walk, spans.Band().knownEnd, point);
    skipTo = std::max(skipTo, spans.Band().knownFirst);  // the band's spans start at its known columns
  }
  if (!SkipLeftOf<kFine>(walk, skipTo, point, prevCol, prevTop)) return;
  depth = point.depth;
  walkLateral = point.lateral;
  index = point.index;
  sample = point.sample;
  double depths[kBatch];
  float laterals[kBatch];
  Sample words[kBatch];
  uint32_t fine[kBatch];  // with kFine, the samples' 16-bit heights
  const uint32_t* const heights = kFine ? fine : words;
  int32_t cols[kBatch];
  int32_t tops[kBatch];
  for (int32_t remaining = last - sample; remaining > 0; remaining -= kBatch) {
    const int32_t count = std::min(remaining, kBatch);
    for (int32_t i = 0; i < count; ++i) {
      depth += stepDepth;
      walkLateral += stepLateral;
      index += stepIndex;
      depths[i] = depth;
      laterals[i] = walkLateral;
      words[i] = grid[index];
      PrefetchSample(grid, index + kPrefetchAhead * stepIndex);
      if constexpr (kFine) {
        fine[i] = walk.fineHeights[index];
        PrefetchSample(walk.fineHeights, index + kPrefetchAhead * stepIndex);
      }
    }
    if (count % 2 != 0) {  // below kBatch; the last pair's second lane repeats its first, unread
      depths[count] = depths[count - 1];
      laterals[count] = laterals[count - 1];
      words[count] = words[count - 1];
      if constexpr (kFine) fine[count] = fine[count - 1];
    }
    uint32_t goesOn = 0;  // bit i: sample i of the batch is visible and left of column 1280
    for (int32_t i = 0; i < count; i += 2) {
      goesOn |= projection.ProjectPair<kFine>(depths + i, laterals + i, heights + i, cols + i, tops + i) << i;
    }
    const int32_t end = std::min(std::countr_one(goesOn), count);  // the line ends before sample `end`
    for (int32_t i = 0; i < end; ++i) {
      const int32_t col = cols[i];
      if (col <= prevCol) continue;  // same column as the last drawn sample
      spans.Span(prevCol, prevTop, col, tops[i], words[i], depths[i]);
      prevCol = col;
      prevTop = tops[i];
    }
    if (end < count) {
      if (projection.lineEnd > projection.width) {
        SpanToRightEdge<Spans>(spans, projection, prevCol, prevTop, depths[end], laterals[end], words[end],
                               HeightOf<kFine>(heights[end]));
      }
      return;
    }
    if constexpr (kBanded) {
      if (prevCol >= spans.Band().knownEnd) return;  // every later span lies right of the known columns
    }
  }
}

// The steps of one DrawTile call and the lines it walks, for either kind of span decisions.
LineWalk MakeLineWalk(const TerrainRenderer& renderer, int32_t innerStepX, int32_t innerStepY, int32_t level,
                      int32_t x, int32_t y) {
  const int32_t n = 1 << level;
  const int32_t cell = terrain::kTileSize >> level;  // map units per grid step
  const double cosHeading = renderer.cosHeading;
  const double sinHeading = renderer.sinHeading;
  const Sample* grid = renderer.TileGrid(level, x, y);
  const bool fine = renderer.heightPlane != nullptr;
  return LineWalk{grid,
                  fine ? nullptr : renderer.TileLineHeights(x, y),
                  fine ? renderer.FineHeights(grid) : nullptr,
                  fine ? renderer.TileFineLineHeights(x, y) : nullptr,
                  MakeProjection(renderer.geometry, renderer.view),
                  cosHeading,
                  sinHeading,
                  renderer.view.x,
                  renderer.view.y,
                  static_cast<float>((innerStepX * cosHeading + innerStepY * sinHeading) * cell),
                  static_cast<float>((innerStepY * cosHeading - innerStepX * sinHeading) * cell),
                  (n + 1) * innerStepY + innerStepX,
                  n};
}

// Lines run front to back; each starts its walk at its first sample's own map position. A line
// runs across the outer step, so it lies in the finest grid's column i0 * cell when the outer
// step is along x, else in its row j0 * cell, whose line height bounds it. Inlined into each
// caller, which keeps the walk's fields in registers as one function did.
template <typename Spans, bool kFine>
[[gnu::always_inline]] inline void DrawLines(Spans spans, const LineWalk& walk, int32_t outerStepX,
                                             int32_t startX, int32_t outerStepY, int32_t startY, int32_t level,
                                             int32_t x, int32_t y, int32_t firstLine) {
  const int32_t n = walk.n;
  const int32_t cell = terrain::kTileSize >> level;
  for (int32_t line = firstLine; line < n; ++line) {
    const int32_t i0 = n * startX + line * outerStepX;
    const int32_t j0 = n * startY + line * outerStepY;
    const int32_t entry = outerStepX != 0 ? terrain::kLineHeightSide + i0 * cell : j0 * cell;
    const double highest = kFine ? walk.fineLineHeights[entry] * terrain::kFineHeightUnit : walk.lineHeights[entry];
    DrawLine<Spans, kFine>(spans, walk, j0 * (n + 1) + i0, x + i0 * cell, y + j0 * cell, highest);
  }
}

}  // namespace

void DrawTile(TerrainRenderer& renderer, int32_t outerStepX, int32_t innerStepX, int32_t startX,
              int32_t outerStepY, int32_t innerStepY, int32_t startY, int32_t level, int32_t x,
              int32_t y, int32_t firstLine) {
  const LineWalk walk = MakeLineWalk(renderer, innerStepX, innerStepY, level, x, y);
  renderer.stepIndex = walk.stepIndex;
  renderer.stepDepth = static_cast<float>(walk.stepDepth);
  renderer.stepLateral = walk.stepLateral;
  const FrameSpans spans{renderer.columnTop.data(), PixelColumnsOf(renderer)};
  if (walk.fineHeights != nullptr) {
    DrawLines<FrameSpans, true>(spans, walk, outerStepX, startX, outerStepY, startY, level, x, y, firstLine);
  } else {
    DrawLines<FrameSpans, false>(spans, walk, outerStepX, startX, outerStepY, startY, level, x, y, firstLine);
  }
}

void DrawTileInBand(BandSpans& spans, const TerrainRenderer& renderer, int32_t outerStepX, int32_t innerStepX,
                    int32_t startX, int32_t outerStepY, int32_t innerStepY, int32_t startY, int32_t level,
                    int32_t x, int32_t y, int32_t firstLine) {
  const LineWalk walk = MakeLineWalk(renderer, innerStepX, innerStepY, level, x, y);
  if (walk.fineHeights != nullptr) {
    DrawLines<BandSpans&, true>(spans, walk, outerStepX, startX, outerStepY, startY, level, x, y, firstLine);
  } else {
    DrawLines<BandSpans&, false>(spans, walk, outerStepX, startX, outerStepY, startY, level, x, y, firstLine);
  }
}

}  // namespace render
