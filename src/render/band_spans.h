// band_spans.h -- the span decisions of one band of render columns, drawn by one thread while
// other threads draw the other bands, exactly as the whole frame would be drawn on one.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/column_span_writer.h"
#include "render/line_occlusion.h"
#include "render/span_colour.h"
#include "render/tile_projection.h"
#include "terrain/terrain_renderer.h"

namespace render {

// Columns are not independent: a span is hidden only when both its ends lie below their columns'
// tops, and near the camera those ends lie up to about 35 columns apart. So a band also follows
// the tops of a halo of columns on either side, as bounds, and takes the columns beyond it as
// anywhere from 0 to the top of the frame.
inline constexpr int32_t kBandHalo = 32;

// The columns a band writes, [first, end), and those whose tops it follows, [knownFirst, knownEnd).
struct ColumnBand {
  int32_t first;
  int32_t end;
  int32_t knownFirst;
  int32_t knownEnd;
};

inline ColumnBand MakeColumnBand(int32_t first, int32_t end) {
  return {first, end, std::max(first - kBandHalo, 0), std::min(end + kBandHalo, terrain::kFrameWidth)};
}

// Decides each span as the one-thread walk would and writes the band's part of it. The band's own
// tops are the renderer's `columnTop`, exact; a halo column's top is known between `lower` and
// `upper`: a span that is surely drawn raises both, one that may be drawn raises only the upper.
// When the decision of a span that reaches the band depends on tops the band does not know well
// enough, the band is flagged: its pixels are then wrong, and the frame is drawn again on one
// thread. Every span that touches the known columns must be given, in the walk's order.
class BandSpans {
 public:
  static constexpr bool kBanded = true;

  // `lower` and `upper` are scratch of kFrameWidth entries, set here for a frame's start, when
  // every top is 0.
  BandSpans(terrain::TerrainRenderer& renderer, ColumnBand band, int32_t* lower, int32_t* upper)
      : renderer_(renderer), band_(band), lower_(lower), upper_(upper) {
    std::fill(lower_ + band_.knownFirst, lower_ + band_.knownEnd, 0);
    std::fill(upper_ + band_.knownFirst, upper_ + band_.knownEnd, 0);
  }

  const ColumnBand& Band() const { return band_; }

  // From here on follows the tops of at most `halo` columns on either side. A column dropped is
  // taken as anywhere from 0 to the top of the frame, which is always true, so narrowing never
  // changes a pixel; it only flags a band that a later span needed the column for.
  void NarrowHalo(int32_t halo) {
    band_.knownFirst = std::max(band_.knownFirst, band_.first - halo);
    band_.knownEnd = std::min(band_.knownEnd, band_.end + halo);
  }
  bool Flagged() const { return flagged_; }

  // The first of columns first to last that may stand at or below `top`, last + 1 when none: the
  // band's own tops and the halo's lower bounds tell, and a column the band does not follow may
  // stand anywhere. The columns before it stand above `top` on one thread too, so spans between
  // them are hidden there, and give the band nothing to draw or flag.
  int32_t FirstColumnNotAbove(int32_t first, int32_t last, int32_t top) const {
    if (first < band_.knownFirst) return first;
    const int32_t known = std::min(last, band_.knownEnd - 1);
    const int32_t leftHalo = std::min(known, band_.first - 1);
    int32_t c = render::FirstColumnNotAbove(lower_, first, leftHalo, top);
    if (c <= leftHalo) return c;
    const int32_t own = std::min(known, band_.end - 1);
    c = render::FirstColumnNotAbove(renderer_.columnTop, c, own, top);
    if (c <= own) return c;
    return render::FirstColumnNotAbove(lower_, c, known, top);
  }

  void Span(int32_t prevCol, int32_t prevTop, int32_t col, int32_t newTop, terrain::Sample word, double depth) {
    if (prevCol >= band_.first && col < band_.end) {  // most spans: both ends in the band, both tops exact
      if (IsSpanHidden(renderer_, prevCol, prevTop, col, newTop)) return;
      FillSpan(renderer_, prevCol, prevTop, col, newTop, SpanColour(word, depth));
      return;
    }
    if (col <= band_.knownFirst || prevCol >= band_.knownEnd) return;  // columns [prevCol, col) all unknown
    if (newTop < Lower(col) && prevTop < Lower(prevCol)) return;        // hidden, whatever the tops are
    const bool drawn = newTop >= Upper(col) || prevTop >= Upper(prevCol);
    const bool reachesBand = prevCol < band_.end && col > band_.first;
    if (!drawn && reachesBand) {
      flagged_ = true;
      return;
    }
    const int32_t slope = (newTop - prevTop) / (col - prevCol);
    const auto topAt = [&](int32_t c) { return prevTop + (c - prevCol) * slope; };
    const int32_t from = std::max(prevCol, band_.knownFirst);
    const int32_t to = std::min(col, band_.knownEnd);
    const int32_t bandFrom = std::max(from, band_.first);
    const int32_t bandTo = std::min(to, band_.end);
    for (int32_t c = from; c < std::min(to, band_.first); ++c) RaiseHalo(c, topAt(c), drawn);
    if (bandFrom < bandTo) {
      const uint32_t colour = SpanColour(word, depth);
      const uint32_t subRow = span_detail::Spread(colour);
      for (int32_t c = bandFrom; c < bandTo; ++c) {
        span_detail::RaiseColumn(renderer_.columnTop, renderer_.frame.get(), c, colour, subRow, topAt(c));
      }
    }
    for (int32_t c = std::max(from, band_.end); c < to; ++c) RaiseHalo(c, topAt(c), drawn);
  }

 private:
  bool InBand(int32_t c) const { return c >= band_.first && c < band_.end; }
  bool Known(int32_t c) const { return c >= band_.knownFirst && c < band_.knownEnd; }

  int32_t Lower(int32_t c) const {
    if (InBand(c)) return renderer_.columnTop[c];
    return Known(c) ? lower_[c] : 0;
  }
  int32_t Upper(int32_t c) const {
    if (InBand(c)) return renderer_.columnTop[c];
    return Known(c) ? upper_[c] : kFrameTop;
  }

  void RaiseHalo(int32_t c, int32_t top, bool drawn) {
    if (drawn) lower_[c] = std::max(lower_[c], top);
    upper_[c] = std::max(upper_[c], top);
  }

  terrain::TerrainRenderer& renderer_;
  ColumnBand band_;
  int32_t* lower_;
  int32_t* upper_;
  bool flagged_ = false;
};

}  // namespace render
