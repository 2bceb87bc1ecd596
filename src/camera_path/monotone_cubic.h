// monotone_cubic.h -- a smooth curve through values at increasing times that never overshoots them
// (piecewise cubic Hermite with Fritsch-Butland slopes): flat where the values stay, eased into
// and out of every turn-back, with a continuous first derivative.
#pragma once

#include <span>
#include <vector>

namespace camera_path {

// The curve's slope at each of the times (strictly increasing). One value gives slope 0, two the
// straight line between them.
std::vector<double> MonotoneSlopes(std::span<const double> times, std::span<const double> values);

// The cubic from (t0, v0) with slope m0 to (t1, v1) with slope m1, at t; exactly v0 at t0 and v1 at t1.
double Hermite(double t0, double t1, double v0, double v1, double m0, double m1, double t);

}  // namespace camera_path
