// whole_scale.cpp -- the fitting factor is the smaller of the two side ratios.
#include "platform/whole_scale.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Width-bound when outputWidth / width <= outputHeight / height, compared without division.
bool WidthBound(int32_t outputWidth, int32_t outputHeight, int32_t width, int32_t height) {
  // The products are 64-bit so that large sides cannot overflow; equal ratios count as
  // width-bound.
  return int64_t{outputWidth} * height <= int64_t{outputHeight} * width;
}

}  // namespace

int32_t WholeScale(int32_t outputWidth, int32_t outputHeight, int32_t width, int32_t height) {
  // Without this check a zero side could reach the modulo below.
  if (width <= 0 || height <= 0) {
    return 0;
  }
  const bool widthBound = WidthBound(outputWidth, outputHeight, width, height);
  const int32_t output = widthBound ? outputWidth : outputHeight;
  const int32_t side = widthBound ? width : height;
  // A 640 x 480 picture is height-bound in 1920 x 960 and gives 2; in 1920 x 1080 the remainder is
  // 120, so the result is 0.
  return output % side == 0 ? output / side : 0;
}

Rect FittedPicture(int32_t outputWidth, int32_t outputHeight, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0) {
    return Rect{};
  }
  if (WidthBound(outputWidth, outputHeight, width, height)) {
    const auto fitted = static_cast<int32_t>(int64_t{outputWidth} * height / width);
    // For 640 x 480 in 800 x 1000, fitted is 600 and the picture spans rows 200 to 800. An odd
    // spare row goes below it.
    const int32_t top = (outputHeight - fitted) / 2;
    return Rect{0, top, outputWidth, top + fitted};
  }
  const auto fitted = static_cast<int32_t>(int64_t{outputHeight} * width / height);
  const int32_t left = (outputWidth - fitted) / 2;
  return Rect{left, 0, left + fitted, outputHeight};
}

int32_t FittingScale(int32_t requested, int32_t width, int32_t height, int32_t areaWidth, int32_t areaHeight) {
  int32_t scale = requested;
  while (scale > 1 && (int64_t{width} * scale > areaWidth || int64_t{height} * scale > areaHeight)) --scale;
  // A picture too large even at 1 still gets 1, as does a request of 0 or less, which skips the
  // loop.
  return std::max(scale, 1);
}

}  // namespace platform
