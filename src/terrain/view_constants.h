// view_constants.h -- the angles and scales the renderer shares, computed once at static start-up.
#pragma once

#include <cmath>

#include "input/angles.h"

namespace terrain {

// Each is derived in double precision and rounded once to single precision.
using input::kPi;
inline const float kInitialHeading = -kPi;
inline const float kHalfFov = static_cast<float>(double{kPi} * double{1.0f / 9.0f});  // 20 degrees
inline const float kProjScale = static_cast<float>(1.0 / std::tan(double{kHalfFov}));
inline const float kSinHalfFov = static_cast<float>(std::sin(double{kHalfFov}));
inline const float kCosHalfFov = static_cast<float>(std::cos(double{kHalfFov}));
inline const float kSunHeading = static_cast<float>(double{kPi} * -0.75);  // toward -x and -y
inline const float kFogScale = static_cast<float>(1.0 / 8192.0);

}  // namespace terrain
