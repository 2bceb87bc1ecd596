// band_frame.cpp -- bands of columns, each walking every tile that reaches it.
#include "render/band_frame.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>

#include "render/band_spans.h"
#include "render/column_span_writer.h"
#include "render/frame_driver.h"
#include "render/line_occlusion.h"
#include "render/sky.h"
#include "render/tile_rasteriser.h"

namespace render {

namespace {

using terrain::TerrainRenderer;

// False when no sample of the tile with low corner (dx, dy), relative to the camera, can project
// into the band's known columns. A sample's column follows the ratio of its lateral to its depth,
// which over the tile's square lies between the ratios of its corners while they all lie ahead;
// the margin is far beyond every rounding.
bool TileReachesBand(const TerrainRenderer& renderer, float dx, float dy, const ColumnBand& band) {
  constexpr double kMinDepth = 1.0;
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
  const terrain::FrameGeometry& geometry = renderer.geometry;
  const double columnScale = geometry.centre * double{geometry.projScale};
  const double first = geometry.centre + columnScale * lowest - kMarginColumns;
  const double last = geometry.centre + columnScale * highest + kMarginColumns;
  return last > band.knownFirst && first < band.knownEnd;
}

// The halo that a tile of `level` with low corner (dx, dy) needs: twice the widest span it can
// give, with a margin (once the widest flags many more frames). A span joins two visible samples
// one cell apart along a line; its width in columns, centre * projScale times the change in
// lateral / depth, is at most centre * (projScale + 1) * cell / depth, for a depth no less than
// the least of the tile's corners and of the near limit.
int32_t HaloForTile(const TerrainRenderer& renderer, float dx, float dy, int32_t level, int32_t widestHalo) {
  constexpr int32_t kMarginColumns = 4;
  const double size = terrain::kTileSize;
  const double cosHeading = renderer.cosHeading;
  const double sinHeading = renderer.sinHeading;
  double least = std::numeric_limits<double>::infinity();
  for (const double x : {double{dx}, dx + size}) {
    for (const double y : {double{dy}, dy + size}) least = std::min(least, x * cosHeading + y * sinHeading);
  }
  const double cell = terrain::kTileSize >> level;
  const terrain::FrameGeometry& geometry = renderer.geometry;
  const double widest = geometry.centre * (double{geometry.projScale} + 1.0) * cell / std::max(least, kNearLimit);
  return static_cast<int32_t>(std::min(2.0 * widest + kMarginColumns, static_cast<double>(widestHalo)));
}

}  // namespace

// Split for the classic page to begin with, so that its first frame allocates nothing.
BandFrame::BandFrame(int32_t threads) : workers_(threads), flagged_(static_cast<std::size_t>(threads)) {
  FitBands(terrain::MakeFrameGeometry(terrain::kClassicPageWidth, terrain::kClassicPageHeight));
}

// Bands as wide as twice their widest halo at least, as many as there are threads if the frame is
// wide enough, evenly split to begin with.
void BandFrame::FitBands(const terrain::FrameGeometry& geometry) {
  if (geometry.width == width_ && BandHalo(geometry) == halo_) return;
  width_ = geometry.width;
  halo_ = BandHalo(geometry);
  bands_ = std::clamp(width_ / (2 * halo_), 1, workers_.Threads());
  firstColumns_.assign(static_cast<std::size_t>(bands_) + 1, 0);
  nextColumns_.assign(static_cast<std::size_t>(bands_) + 1, 0);
  bandMs_.assign(static_cast<std::size_t>(bands_), 0.0);
  bounds_.assign(static_cast<std::size_t>(bands_) * 2 * (width_ + 1), 0);
  flagged_.assign(flagged_.size(), 0);
  for (int32_t b = 0; b <= bands_; ++b) firstColumns_[b] = width_ * b / bands_;
}

// The next frame looks much like this one, so each band's share of the columns follows the time
// it took: the boundaries move halfway toward those that would have given every band the same
// time, the cost being taken as even within a band. Any split draws the same pixels.
void BandFrame::BalanceBands() {
  constexpr int32_t kMinWidth = 16;
  const double total = std::accumulate(bandMs_.begin(), bandMs_.end(), 0.0);
  if (!(total > 0.0)) return;
  const std::vector<int32_t>& first = firstColumns_;
  std::vector<int32_t>& next = nextColumns_;
  next.front() = 0;
  next.back() = width_;
  int32_t band = 0;
  double before = 0.0;  // the time of the bands left of `band`
  for (int32_t b = 1; b < bands_; ++b) {
    const double wanted = total * b / bands_;
    while (band < bands_ - 1 && before + bandMs_[band] < wanted) before += bandMs_[band++];
    const double share = bandMs_[band] > 0.0 ? (wanted - before) / bandMs_[band] : 0.5;
    const double balanced = first[band] + std::clamp(share, 0.0, 1.0) * (first[band + 1] - first[band]);
    const int32_t moved = static_cast<int32_t>(0.5 * (first[b] + balanced));
    next[b] = std::clamp(moved, next[b - 1] + kMinWidth, width_ - (bands_ - b) * kMinWidth);
  }
  firstColumns_.swap(nextColumns_);
}

void BandFrame::DrawBand(TerrainRenderer& renderer, int32_t band) {
  const auto start = std::chrono::steady_clock::now();
  const int32_t first = firstColumns_[band];
  const int32_t end = firstColumns_[band + 1];
  int32_t* const lower = bounds_.data() + static_cast<std::size_t>(band) * 2 * (width_ + 1);
  BandSpans spans(renderer, MakeColumnBand(first, end, halo_, width_), lower, lower + width_ + 1);
  ForEachDrawnTile(renderer, [&](const TileWalkPart& part, int32_t level, const terrain::TileRef& tile, float dx,
                                 float dy) {
    spans.NarrowHalo(HaloForTile(renderer, dx, dy, level, halo_));
    if (!TileReachesBand(renderer, dx, dy, spans.Band())) return true;
    const int32_t* t = part.traversal;
    DrawTileInBand(spans, renderer, t[0], t[1], t[2], t[3], t[4], t[5], level, tile.x, tile.y, part.firstLine);
    return !spans.Flagged();
  });
  flagged_[band] = spans.Flagged();
  if (!spans.Flagged()) {
    spans.Finish();
    DrawSkyColumns(renderer, first, end);
  }
  bandMs_[band] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool BandFrame::DrawTerrainAndSky(TerrainRenderer& renderer) {
  FitBands(renderer.geometry);
  // Band b on thread b in every frame: its columns' scratch and pixels stay in that core's cache,
  // and the balance follows that core's own speed, which the machine's other work varies.
  auto drawBand = [&](int32_t band) {
    if (band < bands_) DrawBand(renderer, band);
  };
  workers_.RunOnEach(drawBand);
  if (std::none_of(flagged_.begin(), flagged_.end(), [](char f) { return f != 0; })) {
    BalanceBands();
    return true;
  }
  ResetColumns(renderer);
  return false;
}

}  // namespace render
