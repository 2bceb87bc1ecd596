// elevation_rows.cpp -- a row per map row, filled in parallel when a band first asks for it.
#include "generator/elevation_rows.h"

#include "generator/kept_rows.h"
#include "generator/parallel_rows.h"

namespace generator {

ElevationRows::ElevationRows(Relief& relief, const ReliefScale& scale, int32_t width, int32_t height)
    : relief_(relief), scale_(scale), width_(width), height_(height), rows_(static_cast<std::size_t>(height)) {}

void ElevationRows::Keep(int32_t from, int32_t to) {
  const std::vector<int32_t> missing = KeepRows(rows_, from, to, static_cast<std::size_t>(width_));
  // Comes before the loop because relief_.Row blends coarse grid rows that must already be
  // prepared.
  relief_.Prepare(from, to);
  ForEachRow(static_cast<int32_t>(missing.size()), [&](int32_t i) {
    const int32_t y = missing[static_cast<std::size_t>(i)];
    float* row = rows_[static_cast<std::size_t>(y)].data();
    relief_.Row(y, row);
    // Scaled in place and only for missing rows, so a row kept from an earlier band is not scaled
    // twice.
    for (int32_t x = 0; x < width_; ++x) row[x] = scale_.Elevation(row[x]);
  });
}

// The lambda looks rows_ up at each call, so a view taken before the first Keep also serves later
// ones; y = -1 at height 512 reads row 511.
ElevationView ElevationRows::View() const {
  return {width_, height_,
          [this](int32_t y) { return rows_[static_cast<std::size_t>((y % height_ + height_) % height_)].data(); }};
}

}  // namespace generator
