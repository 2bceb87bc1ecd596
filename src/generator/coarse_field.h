// coarse_field.h -- slowly varying patterns computed on a sparse wrapped grid, interpolated smoothly.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace generator {

// The field interpolated along one pixel row, ready to be read at any x of that row.
class CoarseRow {
 public:
  // The interpolated channels at pixel x of the row, 0 <= x < width.
  void Sample(int32_t x, float* out) const;

 private:
  friend class CoarseField;
  int32_t columns_ = 0;
  int channels_ = 0;
  std::vector<float> points_;  // per grid column, the channels blended across the grid rows
};

// A few channels of a smooth pattern, evaluated only at every `kSpacing`-th pixel in both
// directions and filled in between by Catmull-Rom interpolation, whose slope is continuous: the
// shading, which follows the slope, shows no grid. The grid wraps, so the pattern still tiles.
class CoarseField {
 public:
  static constexpr int32_t kSpacing = 8;  // divides every multiple of 256

  // Calls evaluate(x, y, out) for each grid point (in pixels), which writes `channels` values.
  CoarseField(int32_t width, int32_t height, int channels,
              const std::function<void(float x, float y, float* out)>& evaluate);

  // The field along pixel row y, 0 <= y < height: blended across grid rows once, so each pixel
  // only blends across grid columns.
  CoarseRow Row(int32_t y) const;

 private:
  int32_t columns_;
  int32_t rows_;
  int channels_;
  std::vector<float> grid_;  // rows_ x columns_ points, channels_ values each
};

}  // namespace generator
