// sky.cpp -- the sky sweep: one angle step at a time across the view, each step filling the
// zero, one or two columns its tangent reaches.
#include "render/sky.h"

#include <algorithm>
#include <cmath>

#include "render/colour_lanes.h"
#include "render/colours.h"
#include "render/column_span_writer.h"
#include "terrain/view_constants.h"

namespace render {

using terrain::kFrameWidth;

namespace {

constexpr int32_t kBandRows = 260;     // the haze band's height above the horizon
constexpr int32_t kBandStep = 2;       // rows per band
constexpr int32_t kBandEndCap = 482;   // the band never runs past this row
constexpr int32_t kTopRow = 480;       // rows are capped here: 1920 quarter rows
constexpr int32_t kFrameTop = 4 * kTopRow;

int32_t Channel(uint32_t colour, int shift) { return static_cast<int32_t>((colour >> shift) & 0xFFu); }

// Blends two colours channel by channel: (a * wa + b * wb) >> 8. The weights may be negative
// (down to -4) as long as every channel's sum stays within 0 to 65535.
uint32_t Blend(uint32_t a, int32_t wa, uint32_t b, int32_t wb) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t sum = Channel(a, shift) * wa + Channel(b, shift) * wb;
    result |= static_cast<uint32_t>(sum >> 8) << shift;
  }
  return result;
}

// The first band j (horizon, horizon + 2, ...) that reaches above `top`. The bands below it
// would change nothing, so they are not visited.
int32_t FirstBandAbove(int32_t top, int32_t horizon) {
  const int32_t lowest = (top >> 2) + 1;  // the lowest j with 4 * j > top
  if (lowest <= horizon) return horizon;
  return horizon + ((lowest - horizon + 1) & ~1);
}

// Haze to the horizon, then the first band that reaches above the column's top, or the sky when
// none does. That leaves the column full, or on a row boundary with an empty carry, where the
// remaining bands and the sky are whole rows.
void StartSkyColumn(terrain::TerrainRenderer& renderer, int32_t column, uint32_t glow,
                    int32_t horizon, int32_t bandEnd) {
  FillColumnSpan(renderer, column, kHazeColour, 4 * std::min(horizon, kTopRow));
  const int32_t firstBand = FirstBandAbove(renderer.columnTop[column], horizon);
  if (firstBand < bandEnd) {
    const int32_t u = horizon + kBandRows - firstBand;
    FillColumnSpan(renderer, column, BandColour(glow, u), 4 * std::min(firstBand, kTopRow));
  } else {
    FillColumnSpan(renderer, column, kSkyColour, kFrameTop);
  }
}

// One angle step of the sweep: its angle, rounded step by step from the first as the sweep
// rounds it, and the first column past it, capped at the frame's width.
struct SweepStep {
  float angle;
  int32_t columnEnd;
};

// The steps that fill columns, in order, up to the one that reaches the frame's last column (about
// 1,280; the columns they end at only grow, as the tangent does). They do not depend on the view,
// so they are worked out once, into a table of fixed size.
struct SweepTable {
  static constexpr int32_t kCapacity = 2 * kFrameWidth;
  SweepStep steps[kCapacity];
  int32_t count = 0;

  SweepTable() {
    const double angleStep = double{terrain::kHalfFov} * 0.0015625;  // kHalfFov / 640
    int32_t cursor = 0;  // the first column not yet reached
    for (float a = -terrain::kHalfFov; cursor < kFrameWidth && count < kCapacity;
         a = static_cast<float>(double{a} + angleStep)) {
      const int32_t stepEnd = SweepColumnEnd(a);
      if (stepEnd < 0) continue;
      cursor = std::min(stepEnd, kFrameWidth);
      steps[count++] = {a, cursor};
    }
  }
};

const SweepTable& GetSweepTable() {
  static const SweepTable table;
  return table;
}

}  // namespace

int32_t SunAmount(double offset) {
  const double s = std::max(std::cos(offset), 0.0);
  return static_cast<int32_t>(std::floor(256.0 * std::pow(s, 10.0)));
}

uint32_t GlowColour(int32_t sun) { return Blend(0xFFFFFFu, sun, kSkyColour, 256 - sun); }

uint32_t BandColour(uint32_t glow, int32_t u) {
  if (u > 256) return Blend(glow, 256 - u, kHazeColour, u);  // the glow's weight is negative
  return BlendChannels(glow, kHazeColour, static_cast<uint32_t>(u));
}

int32_t SweepColumnEnd(float a) {
  return static_cast<int32_t>((std::tan(double{a}) * double{terrain::kProjScale} + 1.0) * 640.0);
}

void DrawSky(terrain::TerrainRenderer& renderer) { DrawSkyColumns(renderer, 0, kFrameWidth); }

void DrawSkyColumns(terrain::TerrainRenderer& renderer, int32_t first, int32_t end) {
  const int32_t horizon = renderer.view.horizon;
  const int32_t bandEnd = std::min(horizon + kBandRows, kBandEndCap);
  const double heading = renderer.view.heading;

  // Only the steps that reach columns [first, end) are visited: from the first that ends past
  // `first`, each filling from where the one before ended.
  uint32_t glows[kFrameWidth];
  const SweepTable& table = GetSweepTable();
  const SweepStep* step = std::upper_bound(table.steps, table.steps + table.count, first,
                                           [](int32_t column, const SweepStep& s) { return column < s.columnEnd; });
  for (int32_t cursor = first; cursor < end; ++step) {
    const int32_t to = std::min(step->columnEnd, end);
    if (cursor >= to) continue;
    const uint32_t glow = GlowColour(SunAmount(double{step->angle} + heading - double{terrain::kSunHeading}));
    for (int32_t column = cursor; column < to; ++column) {
      glows[column] = glow;
      StartSkyColumn(renderer, column, glow, horizon, bandEnd);
    }
    cursor = to;
  }

  // Every column that is not yet full gets, from its top up, the band that ends above each row,
  // then the sky. Those rows lie above the horizon. Neighbouring columns mostly share their glow
  // (all of them away from the sun), so a row's colour is worked out once per run of them.
  FillColumnsToTop(renderer, first, end, glows, [&](int32_t row, uint32_t glow) {
    const int32_t j = horizon + 2 * ((row - horizon) / 2) + kBandStep;  // the band ending above row
    return j < bandEnd ? BandColour(glow, horizon + kBandRows - j) : kSkyColour;
  });
}

}  // namespace render
