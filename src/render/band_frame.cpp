// band_frame.cpp -- bands of columns, each walking every tile that reaches it.
#include "render/band_frame.h"

#include <algorithm>

#include "render/band_spans.h"
#include "render/column_span_writer.h"
#include "render/frame_driver.h"
#include "render/sky.h"
#include "render/tile_rasteriser.h"

namespace render {

namespace {

using terrain::kFrameWidth;
using terrain::TerrainRenderer;


// False when no sample of the tile with low corner (dx, dy), relative to the camera, can project
// into the band's known columns. A sample's column follows the ratio of its lateral to its depth,
// which over the tile's square lies between the ratios of its corners while they all lie ahead;
// the margin is far beyond every rounding.
bool TileReachesBand(const TerrainRenderer& renderer, float dx, float dy, const ColumnBand& band) {
  constexpr double kMinDepth = 1.0;
  constexpr double kMarginColumns = 4.0;
  const double cosHeading = renderer.cosHeading;
  const double sinHeading = renderer.sinHeading;
  const double size = terrain::kTileSize;
  const double corners[4][2] = {{dx, dy}, {dx + size, dy}, {dx + size, dy + size}, {dx, dy + size}};
  double lowest = 0.0;
  double highest = 0.0;
  for (int32_t k = 0; k < 4; ++k) {
    const double depth = corners[k][0] * cosHeading + corners[k][1] * sinHeading;
    const double lateral = corners[k][1] * cosHeading - corners[k][0] * sinHeading;
    if (depth < kMinDepth) return true;  // beside or behind the camera: the ratios say nothing
    const double ratio = lateral / depth;
    lowest = k == 0 ? ratio : std::min(lowest, ratio);
    highest = k == 0 ? ratio : std::max(highest, ratio);
  }
  const double columnScale = 640.0 * double{terrain::kProjScale};
  const double first = 640.0 + columnScale * lowest - kMarginColumns;
  const double last = 640.0 + columnScale * highest + kMarginColumns;
  return last > band.knownFirst && first < band.knownEnd;
}

}  // namespace

BandFrame::BandFrame(int32_t threads)
    : workers_(threads),
      bands_(std::min(threads, kFrameWidth / (2 * kBandHalo))),
      bounds_(std::make_unique<int32_t[]>(static_cast<std::size_t>(bands_) * 2 * kFrameWidth)),
      flagged_(std::make_unique<bool[]>(static_cast<std::size_t>(bands_))) {}

void BandFrame::DrawBand(TerrainRenderer& renderer, int32_t band) {
  const int32_t first = kFrameWidth * band / bands_;
  const int32_t end = kFrameWidth * (band + 1) / bands_;
  int32_t* const lower = bounds_.get() + static_cast<std::size_t>(band) * 2 * kFrameWidth;
  BandSpans spans(renderer, MakeColumnBand(first, end), lower, lower + kFrameWidth);
  ForEachDrawnTile(renderer, [&](const int32_t* t, int32_t level, const terrain::TileRef& tile, float dx, float dy) {
    if (!TileReachesBand(renderer, dx, dy, spans.Band())) return true;
    DrawTileInBand(spans, renderer, t[0], t[1], t[2], t[3], t[4], t[5], level, tile.x, tile.y);
    return !spans.Flagged();
  });
  flagged_[band] = spans.Flagged();
  if (!spans.Flagged()) DrawSkyColumns(renderer, first, end);
}

bool BandFrame::DrawTerrainAndSky(TerrainRenderer& renderer) {
  auto drawBand = [&](int32_t band) { DrawBand(renderer, band); };
  workers_.Run(bands_, drawBand);
  if (std::none_of(flagged_.get(), flagged_.get() + bands_, [](bool f) { return f; })) return true;
  ResetColumns(renderer);
  return false;
}

}  // namespace render
