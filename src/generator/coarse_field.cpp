// coarse_field.cpp -- the sparse grid, filled in parallel, and the separable Catmull-Rom blend.
#include "generator/coarse_field.h"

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
      t[i] = {{0.5f * (-s3 + 2.0f * s2 - s), 0.5f * (3.0f * s3 - 5.0f * s2 + 2.0f),
               0.5f * (-3.0f * s3 + 4.0f * s2 + s), 0.5f * (s3 - s2)}};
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

}  // namespace

CoarseField::CoarseField(int32_t width, int32_t height, int channels,
                         const std::function<void(float x, float y, float* out)>& evaluate)
    : columns_(width / kSpacing), rows_(height / kSpacing), channels_(channels),
      grid_(static_cast<std::size_t>(columns_) * rows_ * channels) {
  ForEachRow(rows_, [&](int32_t gy) {
    for (int32_t gx = 0; gx < columns_; ++gx) {
      evaluate(static_cast<float>(gx * kSpacing), static_cast<float>(gy * kSpacing),
               grid_.data() + (static_cast<std::size_t>(gy) * columns_ + gx) * channels_);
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
    const float* source = grid_.data() + static_cast<std::size_t>(Around(y / kSpacing, j - 1, rows_)) * columns_ * channels_;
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
