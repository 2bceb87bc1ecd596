// angles.h -- pi as the single-precision value that the heading wrap and the view share.
#pragma once

#include <numbers>

namespace input {

// Pi rounded once to single precision.
inline constexpr float kPi = static_cast<float>(std::numbers::pi);

}  // namespace input
