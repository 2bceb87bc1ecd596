// band_spans.h -- the span decisions of one band of render columns, drawn by one thread while
// other threads draw the other bands, exactly as the whole frame would be drawn on one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/column_span_writer.h"
#include "render/line_occlusion.h"
#include "render/span_colour.h"
#include "render/tile_projection.h"
#include "terrain/terrain_renderer.h"

namespace render {

// Columns are not independent: a span is hidden only when both its ends lie below their columns'
// tops, and near the camera those ends lie up to about 35 columns apart on the classic page. So a
// band also follows the tops of a halo of columns on either side, as bounds, and takes the columns
// beyond it as anywhere from 0 to the top of the frame. The halo grows with the columns a map unit
// spans on screen (BandHalo).
inline constexpr int32_t kBandHalo = 32;  // on the classic page

// The widest halo a band of the frame follows: kBandHalo, grown with the column scale.
inline int32_t BandHalo(const terrain::FrameGeometry& geometry) {
  return static_cast<int32_t>(std::ceil(kBandHalo * (geometry.lodScale / (2.0 * terrain::kClassicPageWidth))));
}

// The columns a band writes, [first, end), and those whose tops it follows, [knownFirst, knownEnd).
struct ColumnBand {
  int32_t first;
  int32_t end;
  int32_t knownFirst;
  int32_t knownEnd;
};

inline ColumnBand MakeColumnBand(int32_t first, int32_t end, int32_t halo, int32_t width) {
  return {first, end, std::max(first - halo, 0), std::min(end + halo, width)};
}

// Decides each span as the one-thread walk would and writes the band's part of it. The band
// follows every column's top between two bounds, `lower` and `upper`: exact in its own columns
// (there `lower` stands for the renderer's `columnTop` until Finish), known to within the spans
// seen in its halo, and 0 to the top of the frame beyond. A span hidden on the lower bounds is
// hidden; one that is surely drawn raises both bounds, one that may be drawn only the upper. When
// the decision of a span that reaches the band depends on tops the band does not know well
// enough, the band is flagged: its pixels are then wrong, and the frame is drawn again on one
// thread. Every span that touches the known columns must be given, in the walk's order.
class BandSpans {
 public:
  static constexpr bool kBanded = true;

  // `lower` and `upper` are scratch of as many entries as `columnTop`, set here for a frame's start,
  // when every top is 0. The column past the last, which nothing raises, is known to stay at 0.
  BandSpans(terrain::TerrainRenderer& renderer, ColumnBand band, int32_t* lower, int32_t* upper)
      : renderer_(renderer), pixels_(PixelColumnsOf(renderer)), band_(band), lower_(lower), upper_(upper) {
    const int32_t width = renderer.geometry.width;
    std::fill(lower_, lower_ + width + 1, 0);
    std::fill(upper_, upper_ + width, renderer.geometry.top);
    std::fill(upper_ + band_.knownFirst, upper_ + band_.knownEnd, 0);
    upper_[width] = 0;
  }

  const ColumnBand& Band() const { return band_; }

  // From here on follows the tops of at most `halo` columns on either side. A column dropped is
  // taken as anywhere from 0 to the top of the frame, which is always true, so narrowing never
  // changes a pixel; it only flags a band that a later span needed the column for.
  void NarrowHalo(int32_t halo) {
    const int32_t knownFirst = std::max(band_.knownFirst, band_.first - halo);
    const int32_t knownEnd = std::min(band_.knownEnd, band_.end + halo);
    Forget(band_.knownFirst, knownFirst);
    Forget(knownEnd, band_.knownEnd);
    band_.knownFirst = knownFirst;
    band_.knownEnd = knownEnd;
  }
  bool Flagged() const { return flagged_; }

  // Of columns first to last, the first known one that may stand at or below `top`, last + 1 when
  // none: the lower bounds tell. A line that cannot rise above `top` changes nothing in a column
  // that stands above it, drawn or not, as a span's tops lie between those of its ends; and the
  // columns the band does not follow are not the band's to draw. So the line's spans up to that
  // column give the band nothing to draw, bound or flag, wherever their other ends lie.
  int32_t FirstColumnNotAbove(int32_t first, int32_t last, int32_t top) const {
    const int32_t knownLast = std::min(last, band_.knownEnd - 1);
    const int32_t column = render::FirstColumnNotAbove(lower_, std::max(first, band_.knownFirst), knownLast, top);
    return column > knownLast ? last + 1 : column;
  }

  // The band's tops into the renderer's `columnTop`, for the passes after the terrain's.
  void Finish() const {
    std::copy(lower_ + band_.first, lower_ + band_.end, renderer_.columnTop.data() + band_.first);
  }

  void Span(int32_t prevCol, int32_t prevTop, int32_t col, int32_t newTop, terrain::Sample word, double depth) {
    if (IsSpanHidden(lower_, prevCol, prevTop, col, newTop)) return;  // hidden, whatever the tops are
    if (prevCol >= band_.first && col < band_.end) {  // most spans: both ends in the band, both tops exact
      FillSpan(lower_, pixels_, prevCol, prevTop, col, newTop, SpanColour(word, depth));
      return;
    }
    EdgeSpan(prevCol, prevTop, col, newTop, word, depth);
  }

 private:
  // A span with an end outside the band, which the lower bounds do not hide: a few per line, in
  // the halo. Held out of the walk's loop, so that the loop keeps its values in registers.
  [[gnu::noinline]] void EdgeSpan(int32_t prevCol, int32_t prevTop, int32_t col, int32_t newTop, terrain::Sample word,
                                  double depth) {
    if (col <= band_.knownFirst || prevCol >= band_.knownEnd) return;  // columns [prevCol, col) all unknown
    const int32_t slope = (newTop - prevTop) / (col - prevCol);
    const auto topAt = [&](int32_t c) { return prevTop + (c - prevCol) * slope; };
    const int32_t from = std::max(prevCol, band_.knownFirst);
    const int32_t to = std::min(col, band_.knownEnd);
    const int32_t bandFrom = std::max(from, band_.first);
    const int32_t bandTo = std::min(to, band_.end);
    const bool drawn = newTop >= Upper(col) || prevTop >= Upper(prevCol);
    if (!drawn) {  // drawn or not, it must not raise a column of the band
      for (int32_t c = bandFrom; c < bandTo; ++c) {
        if (topAt(c) > lower_[c]) {
          flagged_ = true;
          return;
        }
      }
    }
    for (int32_t c = from; c < std::min(to, band_.first); ++c) RaiseHalo(c, topAt(c), drawn);
    if (drawn && bandFrom < bandTo) {
      const uint32_t colour = SpanColour(word, depth);
      const uint32_t subRow = span_detail::Spread(colour);
      for (int32_t c = bandFrom; c < bandTo; ++c) {
        span_detail::RaiseColumn(lower_, pixels_, c, colour, subRow, topAt(c));
      }
    }
    for (int32_t c = std::max(from, band_.end); c < to; ++c) RaiseHalo(c, topAt(c), drawn);
  }

  int32_t Upper(int32_t c) const { return c >= band_.first && c < band_.end ? lower_[c] : upper_[c]; }

  // Columns [from, to) of the halo become unknown.
  void Forget(int32_t from, int32_t to) {
    for (int32_t c = from; c < to; ++c) {
      lower_[c] = 0;
      upper_[c] = renderer_.geometry.top;
    }
  }

  void RaiseHalo(int32_t c, int32_t top, bool drawn) {
    if (drawn) lower_[c] = std::max(lower_[c], top);
    upper_[c] = std::max(upper_[c], top);
  }

  terrain::TerrainRenderer& renderer_;
  PixelColumns pixels_;
  ColumnBand band_;
  int32_t* lower_;
  int32_t* upper_;
  bool flagged_ = false;
};

}  // namespace render
