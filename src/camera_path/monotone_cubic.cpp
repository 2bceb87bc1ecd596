// monotone_cubic.cpp -- the slopes of a shape-preserving cubic and its evaluation.
#include "camera_path/monotone_cubic.h"

#include <cmath>
#include <cstddef>

namespace camera_path {

namespace {

// The end slope from the two end intervals, kept from pointing against the data or overshooting.
double EndSlope(double h0, double h1, double d0, double d1) {
  // Weights the two secants into a one-sided three-point estimate. With h0 = h1 = 1, d0 = 2 and d1
  // = 4 it gives (3 * 2 - 4) / 2 = 1.
  const double m = ((2.0 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
  if (std::signbit(m) != std::signbit(d0) || m == 0.0 || d0 == 0.0) return 0.0;
  // Where the data turns at the next point, three times the end secant is the steepest slope kept.
  if (std::signbit(d0) != std::signbit(d1) && std::fabs(m) > 3.0 * std::fabs(d0)) return 3.0 * d0;
  return m;
}

}  // namespace

std::vector<double> MonotoneSlopes(std::span<const double> times, std::span<const double> values) {
  const std::size_t n = times.size();
  std::vector<double> slopes(n, 0.0);
  if (n < 2) return slopes;
  std::vector<double> h(n - 1);
  std::vector<double> d(n - 1);  // the secants
  for (std::size_t k = 0; k + 1 < n; ++k) {
    h[k] = times[k + 1] - times[k];
    d[k] = (values[k + 1] - values[k]) / h[k];
  }
  // EndSlope needs two intervals, so two values must leave here; below, n - 3 would wrap around.
  if (n == 2) {
    slopes[0] = slopes[1] = d[0];
    return slopes;
  }
  for (std::size_t k = 1; k + 1 < n; ++k) {
    if (d[k - 1] == 0.0 || d[k] == 0.0 || std::signbit(d[k - 1]) != std::signbit(d[k])) continue;  // a turn-back: flat
    const double w1 = 2.0 * h[k] + h[k - 1];
    const double w2 = h[k] + 2.0 * h[k - 1];
    // A weighted harmonic mean, which leans to the flatter secant: equal steps with secants 1 and
    // 3 give 6 / (3 + 1) = 1.5, not 2. The test above keeps zero out of both divisions.
    slopes[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
  }
  slopes[0] = EndSlope(h[0], h[1], d[0], d[1]);
  // The end interval goes first, mirroring the start.
  slopes[n - 1] = EndSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
  return slopes;
}

double Hermite(double t0, double t1, double v0, double v1, double m0, double m1, double t) {
  const double h = t1 - t0;
  const double s = (t - t0) / h;
  const double s2 = s * s;
  const double s3 = s2 * s;
  // The factor h turns slopes per unit of time into slopes per unit of s.
  return (2.0 * s3 - 3.0 * s2 + 1.0) * v0 + (s3 - 2.0 * s2 + s) * h * m0 + (3.0 * s2 - 2.0 * s3) * v1 +
         (s3 - s2) * h * m1;
}

}  // namespace camera_path
