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

namespace {

constexpr int32_t kBandRows = 260;     // the haze band's height above the horizon, in classic rows
constexpr int32_t kBandStep = 2;       // rows per band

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

// The sky's rows on a frame of this height: the band of haze to sky keeps the share of the rows
// it has on the classic page, in bands of 2 rows, each band's weight on the haze falling as the
// classic one does per classic row. On the classic page u = horizon + 260 - j.
struct SkyRows {
  int32_t horizon;  // the horizon's row
  int32_t bandEnd;  // the band stops below this row: at most 2 rows past the top
  int32_t rows;     // the frame's, where the rows filled are capped

  SkyRows(const terrain::FrameGeometry& geometry, int32_t cameraHorizon)
      : horizon(terrain::HorizonRow(geometry, cameraHorizon)),
        bandEnd(std::min(horizon + (kBandRows * geometry.height + terrain::kClassicPageHeight - 1) /
                                       terrain::kClassicPageHeight,
                         geometry.height + kBandStep)),
        rows(geometry.height) {}

  // The weight on the haze of the band that ends below row j: 260 less the classic rows from the
  // horizon to j.
  int32_t Weight(int32_t j) const { return kBandRows - (j - horizon) * terrain::kClassicPageHeight / rows; }
};

// Haze to the horizon, then the first band that reaches above the column's top, or the sky when
// none does. That leaves the column full, or on a row boundary with an empty carry, where the
// remaining bands and the sky are whole rows.
void StartSkyColumn(terrain::TerrainRenderer& renderer, int32_t column, uint32_t glow, const SkyRows& sky) {
  FillColumnSpan(renderer, column, kHazeColour, 4 * std::min(sky.horizon, sky.rows));
  const int32_t firstBand = FirstBandAbove(renderer.columnTop[column], sky.horizon);
  if (firstBand < sky.bandEnd) {
    FillColumnSpan(renderer, column, BandColour(glow, sky.Weight(firstBand)), 4 * std::min(firstBand, sky.rows));
  } else {
    FillColumnSpan(renderer, column, kSkyColour, 4 * sky.rows);
  }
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

void DrawSky(terrain::TerrainRenderer& renderer) { DrawSkyColumns(renderer, 0, renderer.geometry.width); }

void DrawSkyColumns(terrain::TerrainRenderer& renderer, int32_t first, int32_t end) {
  const SkyRows sky(renderer.geometry, renderer.view.horizon);
  const double heading = renderer.view.heading;

  // Only the steps that reach columns [first, end) are visited: from the first that ends past
  // `first`, each filling from where the one before ended.
  uint32_t* const glows = renderer.skyColumns.glow.data();
  const std::vector<terrain::SweepStep>& sweep = renderer.skySweep;
  const terrain::SweepStep* step =
      std::upper_bound(sweep.data(), sweep.data() + sweep.size(), first,
                       [](int32_t column, const terrain::SweepStep& s) { return column < s.columnEnd; });
  for (int32_t cursor = first; cursor < end; ++step) {
    const int32_t to = std::min(step->columnEnd, end);
    if (cursor >= to) continue;
    const uint32_t glow = GlowColour(SunAmount(double{step->angle} + heading - double{terrain::kSunHeading}));
    for (int32_t column = cursor; column < to; ++column) {
      glows[column] = glow;
      StartSkyColumn(renderer, column, glow, sky);
    }
    cursor = to;
  }

  // Every column that is not yet full gets, from its top up, the band that ends above each row,
  // then the sky. Those rows lie above the horizon. Neighbouring columns mostly share their glow
  // (all of them away from the sun), so a row's colour is worked out once per run of them.
  // The rows come in order, so each row's band is worked out once, for its first run.
  int32_t bandRow = -1;
  int32_t weight = 0;  // of the band that fills `bandRow`, or -1 above the band
  FillColumnsToTop(renderer, first, end, glows, renderer.skyColumns.firstRow.data(),
                   renderer.skyColumns.runEnd.data(), [&](int32_t row, uint32_t glow) {
                     if (row != bandRow) {
                       bandRow = row;
                       const int32_t j = sky.horizon + kBandStep * ((row - sky.horizon) / kBandStep) + kBandStep;
                       weight = j < sky.bandEnd ? sky.Weight(j) : -1;
                     }
                     return weight >= 0 ? BandColour(glow, weight) : kSkyColour;
                   });
}

}  // namespace render
