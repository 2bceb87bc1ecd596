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
// Only the grid rows of the pixel rows in use are kept, so a map of any height costs a few rows.
class CoarseField {
 public:
  static constexpr int32_t kSpacing = 8;  // divides every multiple of 256

  // evaluate(x, y, out), called from several threads, writes the `channels` values of the grid
  // point at pixel (x, y).
  CoarseField(int32_t width, int32_t height, int channels, std::function<void(float x, float y, float* out)> evaluate);

  // Makes Row(y) ready for the pixel rows y of [from, to) (wrapped: any whole numbers, from < to),
  // evaluating the grid rows they need that are not kept yet and dropping the others.
  void Prepare(int32_t from, int32_t to);

  // The field along pixel row y, 0 <= y < height, which Prepare has made ready: blended across
  // grid rows once, so each pixel only blends across grid columns.
  CoarseRow Row(int32_t y) const;

 private:
  int32_t columns_;
  int32_t rows_;
  int channels_;
  std::function<void(float x, float y, float* out)> evaluate_;
  std::vector<std::vector<float>> grid_;  // per grid row, empty unless kept: columns_ x channels_
};

}  // namespace generator
