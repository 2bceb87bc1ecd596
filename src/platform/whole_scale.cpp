// whole_scale.cpp -- the fitting factor is the smaller of the two side ratios.
#include "platform/whole_scale.h"

#include <algorithm>
#include <cstdint>

namespace platform {

int32_t WholeScale(int32_t outputWidth, int32_t outputHeight, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    return 0;
  }
  // Width-bound when outputWidth / width <= outputHeight / height, compared without division.
  const bool widthBound = int64_t{outputWidth} * height <= int64_t{outputHeight} * width;
  const int32_t output = widthBound ? outputWidth : outputHeight;
  const int32_t side = widthBound ? width : height;
  return output % side == 0 ? output / side : 0;
}

int32_t FittingScale(int32_t requested, int32_t width, int32_t height, int32_t areaWidth, int32_t areaHeight) {
  int32_t scale = requested;
  while (scale > 1 && (int64_t{width} * scale > areaWidth || int64_t{height} * scale > areaHeight)) --scale;
  return std::max(scale, 1);
}

}  // namespace platform
