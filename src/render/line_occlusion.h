// line_occlusion.h -- the columns and the largest top a stretch of a line can reach, against which
// the walk tells the part of a line certainly hidden behind the columns drawn so far.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "render/tile_projection.h"
#include "terrain/terrain_renderer.h"

namespace render {

// Columns added on either side of a column worked out from a line's ends, far beyond the roundings
// of the walk and the projection.
inline constexpr double kMarginColumns = 4.0;

// A stretch of a line: the depth and lateral of its first sample, the step between samples, the
// number of samples, and a height no sample exceeds.
struct LineStretch {
  double depth;
  double lateral;
  double stepDepth;
  double stepLateral;
  int32_t count;
  double highest;
};

// What a stretch can reach: the columns it can land in, first to last, and the largest top any of
// its samples can have. A span both of whose ends land in columns that stand above that top is
// rejected by IsSpanHidden and writes nothing; a line all of whose spans are so changes nothing,
// since the line's previous column and top are its own.
//
// The largest top is Projection::Top itself, at the highest height and the depth that favours it
// (the nearest for a sample above the eye, the farthest below it): each step of Top is monotone
// in the height and in the depth, so no margin is needed there; the depth range only widens by
// far more than the walk's accumulated steps can drift. Visible samples lie at least 50 ahead. The
// columns lie between those of the stretch's two ends, as the angle along a line in front of the
// camera is monotone; the margin covers the walk's single-precision lateral, and a stretch that
// reaches behind the camera may land anywhere in the frame. The tops only grow while a frame is
// drawn, so what holds at the start of a line holds for all of it.
struct LineReach {
  int32_t first;
  int32_t last;
  int32_t largestTop;
};

inline LineReach ReachOf(const Projection& projection, const LineStretch& line) {
  constexpr double kDepthSlack = 1e-3;
  const double lastColumn = projection.width - 1;
  const double lastDepth = line.depth + (line.count - 1) * line.stepDepth;
  const double lastLateral = line.lateral + (line.count - 1) * line.stepLateral;
  const double nearest = std::max(std::min(line.depth, lastDepth) - kDepthSlack, kNearLimit);
  const double farthest = std::max(std::max(line.depth, lastDepth) + kDepthSlack, kNearLimit);
  const double depth = line.highest >= projection.eyeHeight ? nearest : farthest;
  LineReach reach{0, projection.width - 1, projection.Top(line.highest, static_cast<float>(1.0 / depth))};
  if (std::min(line.depth, lastDepth) > 1.0) {
    const double columnScale = projection.columnScale16 / 65536.0;
    const double a = projection.centre + columnScale * (line.lateral / line.depth);
    const double b = projection.centre + columnScale * (lastLateral / lastDepth);
    reach.first = static_cast<int32_t>(std::clamp(std::min(a, b) - kMarginColumns, 0.0, lastColumn));
    reach.last = static_cast<int32_t>(std::clamp(std::max(a, b) + kMarginColumns, 0.0, lastColumn));
  }
  return reach;
}

// The first of tops[first] to tops[last] at or below `top`, last + 1 when none is. A line hidden
// whole reads all its columns, a few hundred far off, so eight are compared at a time.
inline int32_t FirstColumnNotAbove(const int32_t* tops, int32_t first, int32_t last, int32_t top) {
  const __m128i limit = _mm_set1_epi32(top);
  int32_t c = first;
  for (; c + 7 <= last; c += 8) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tops + c));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tops + c + 4));
    const __m128i above = _mm_and_si128(_mm_cmpgt_epi32(low, limit), _mm_cmpgt_epi32(high, limit));
    if (_mm_movemask_epi8(above) != 0xFFFF) break;
  }
  while (c <= last && tops[c] > top) ++c;
  return c;
}

}  // namespace render
