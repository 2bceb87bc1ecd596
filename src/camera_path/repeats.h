// repeats.h -- values that repeat with a period: map coordinates (the map's size) and headings
// (a whole turn).
#pragma once

#include <cmath>
#include <numbers>

namespace camera_path {

inline constexpr double kFullTurn = 2.0 * std::numbers::pi;

// `value` moved by whole periods to lie within half a period of `near`; a period of 0 or less
// leaves it where it is.
inline double Nearest(double value, double near, double period) {
  if (period <= 0.0) return value;
  return value + period * std::round((near - value) / period);
}

// a - b the shorter way round.
inline double Difference(double a, double b, double period) { return Nearest(a, b, period) - b; }

}  // namespace camera_path
