// coarse_field.cpp -- the sparse grid, filled in parallel, and the 4 x 4 Catmull-Rom blend.
#include "coarse_field.h"

#include "parallel_rows.h"

namespace generator {

namespace {

// Evaluates a costly function only at every kSpacing-th pixel and interpolates between those
// points. The constructor fills the grid, and Sample blends the 4 x 4 points around a pixel using
// precomputed weights, wrapping at the edges so that opposite sides join.
struct Weights {
  float w[4];
};

// Catmull-Rom weights of the four grid points around each pixel offset within a cell.
const Weights* CellWeights() {
  static const Weights* table = [] {
    static Weights t[CoarseField::kSpacing];
    for (int i = 0; i < CoarseField::kSpacing; ++i) {
      // At s = 0 the weights are 0, 1, 0, 0, so a grid point keeps its value; at s = 0.5 they are
      // -0.0625, 0.5625, 0.5625, -0.0625.
      const float s = static_cast<float>(i) / CoarseField::kSpacing;
      const float s2 = s * s;
      const float s3 = s2 * s;
      t[i] = {{0.5f * (-s3 + 2.0f * s2 - s), 0.5f * (3.0f * s3 - 5.0f * s2 + 2.0f),
               0.5f * (-3.0f * s3 + 4.0f * s2 + s), 0.5f * (s3 - s2)}};
    }
    return t;
  }();
  return table;
}

}  // namespace

CoarseField::CoarseField(int32_t width, int32_t height, int channels,
                         const std::function<void(float x, float y, float* out)>& evaluate)
    : columns_(width / kSpacing), rows_(height / kSpacing), channels_(channels),
      grid_(static_cast<std::size_t>(columns_) * rows_ * channels) {
  // Rows may run at the same time: each writes its own part of the grid, but `evaluate` must allow
  // concurrent calls.
  ForEachRow(rows_, [&](int32_t gy) {
    for (int32_t gx = 0; gx < columns_; ++gx) {
      evaluate(static_cast<float>(gx * kSpacing), static_cast<float>(gy * kSpacing),
               grid_.data() + (static_cast<std::size_t>(gy) * columns_ + gx) * channels_);
    }
  });
}

void CoarseField::Sample(int32_t x, int32_t y, float* out) const {
  const Weights& wx = CellWeights()[x % kSpacing];
  const Weights& wy = CellWeights()[y % kSpacing];
  const int32_t gx = x / kSpacing;
  const int32_t gy = y / kSpacing;
  // The four grid columns and rows around the pixel, wrapped.
  std::size_t columns[4];
  std::size_t rows[4];
  for (int i = 0; i < 4; ++i) {
    const int32_t c = gx + i - 1;
    const int32_t r = gy + i - 1;
    // One addition or subtraction is enough, as c runs from -1 to columns_ + 1, given at least two
    // columns and a pixel inside the map.
    columns[i] = static_cast<std::size_t>(c < 0 ? c + columns_ : c >= columns_ ? c - columns_ : c) * channels_;
    rows[i] = static_cast<std::size_t>(r < 0 ? r + rows_ : r >= rows_ ? r - rows_ : r) * columns_ * channels_;
  }
  for (int c = 0; c < channels_; ++c) out[c] = 0.0f;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      const float w = wx.w[i] * wy.w[j];
      const float* point = grid_.data() + rows[j] + columns[i];
      for (int c = 0; c < channels_; ++c) out[c] += w * point[c];
    }
  }
}

}  // namespace generator
