// whole_scale.h -- how a page fits a window when its aspect is kept.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {

// The factor k when a width x height picture, scaled to fit an outputWidth x outputHeight area
// with its aspect kept (bars on the rest), is scaled by the whole number k; 0 for any other factor.
int32_t WholeScale(int32_t outputWidth, int32_t outputHeight, int32_t width, int32_t height);

// Where that scaled picture lies in the area: filling its bound side, centred on the other, the
// other side's length rounded down. Empty when the area or the picture is.
Rect FittedPicture(int32_t outputWidth, int32_t outputHeight, int32_t width, int32_t height);

// `requested`, made smaller until a width x height picture scaled by it fits an area of
// areaWidth x areaHeight; at least 1.
int32_t FittingScale(int32_t requested, int32_t width, int32_t height, int32_t areaWidth, int32_t areaHeight);

}  // namespace platform
