// coarse_field.cpp -- the sparse grid, filled in parallel row by row as bands need it, and the
// separable Catmull-Rom blend.
#include "generator/coarse_field.h"

#include "generator/kept_rows.h"
#include "generator/parallel_rows.h"

namespace generator {

namespace {

struct Weights {
  float w[4];
};

// Catmull-Rom weights of the four grid points around each pixel offset within a cell.
const Weights& CellWeights(int32_t pixel) {
  static const Weights* table = [] {
    static Weights t[CoarseField::kSpacing];
    for (int i = 0; i < CoarseField::kSpacing; ++i) {
      const float s = static_cast<float>(i) / CoarseField::kSpacing;
      const float s2 = s * s;
      const float s3 = s2 * s;
      t[i] = {{0.5f * (-s3 + 2.0f * s2 - s), 0.5f * (3.0f * s3 - 5.0f * s2 + 2.0f), 0.5f * (-3.0f * s3 + 4.0f * s2 + s),
               0.5f * (s3 - s2)}};
    }
    return t;
  }();
  return table[pixel % CoarseField::kSpacing];
}

// The grid index `offset` steps from `index`, wrapped; offsets are within one period.
int32_t Around(int32_t index, int offset, int32_t count) {
  const int32_t i = index + offset;
  return i < 0 ? i + count : i >= count ? i - count : i;
}

// Floor division, for pixel rows above or below the map.
int32_t GridRowOf(int32_t pixelRow) {
  return pixelRow >= 0 ? pixelRow / CoarseField::kSpacing
                       : -((-pixelRow + CoarseField::kSpacing - 1) / CoarseField::kSpacing);
}

}  // namespace

CoarseField::CoarseField(int32_t width, int32_t height, int channels,
                         std::function<void(float x, float y, float* out)> evaluate)
    : columns_(width / kSpacing),
      rows_(height / kSpacing),
      channels_(channels),
      evaluate_(std::move(evaluate)),
      grid_(static_cast<std::size_t>(rows_)) {}

void CoarseField::Prepare(int32_t from, int32_t to) {
  // A pixel row blends the grid rows from one before its own to two after.
  const std::vector<int32_t> missing =
      KeepRows(grid_, GridRowOf(from) - 1, GridRowOf(to - 1) + 3, static_cast<std::size_t>(columns_) * channels_);
  ForEachRow(static_cast<int32_t>(missing.size()), [&](int32_t i) {
    const int32_t gy = missing[static_cast<std::size_t>(i)];
    float* row = grid_[static_cast<std::size_t>(gy)].data();
    for (int32_t gx = 0; gx < columns_; ++gx) {
      evaluate_(static_cast<float>(gx * kSpacing), static_cast<float>(gy * kSpacing),
                row + static_cast<std::size_t>(gx) * channels_);
    }
  });
}

CoarseRow CoarseField::Row(int32_t y) const {
  CoarseRow row;
  row.columns_ = columns_;
  row.channels_ = channels_;
  row.points_.assign(static_cast<std::size_t>(columns_) * channels_, 0.0f);
  const Weights& wy = CellWeights(y);
  for (int j = 0; j < 4; ++j) {
    const float* source = grid_[static_cast<std::size_t>(Around(y / kSpacing, j - 1, rows_))].data();
    for (std::size_t k = 0; k < row.points_.size(); ++k) row.points_[k] += wy.w[j] * source[k];
  }
  return row;
}

void CoarseRow::Sample(int32_t x, float* out) const {
  const Weights& wx = CellWeights(x);
  const int32_t gx = x / CoarseField::kSpacing;
  for (int c = 0; c < channels_; ++c) out[c] = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const float* point = points_.data() + static_cast<std::size_t>(Around(gx, i - 1, columns_)) * channels_;
    for (int c = 0; c < channels_; ++c) out[c] += wx.w[i] * point[c];
  }
}

}  // namespace generator
