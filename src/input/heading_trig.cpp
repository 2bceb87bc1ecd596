// heading_trig.cpp -- reduction by the nearest multiple of pi/2, then the Taylor series on the
// remaining quarter turn, evaluated in double with no fused operations.
#include "input/heading_trig.h"

#include <cmath>
#include <initializer_list>

namespace input {
namespace {

// pi/2 as the double nearest to it plus the double nearest to the rest. For the multiples k = -2
// to 2 that the range needs, k * kHalfPiHigh is exact, and angle - k * kHalfPiHigh is exact too
// (the two lie within a factor of two of each other), so the reduced angle is off by the
// rounding of the small tail term only.
constexpr double kHalfPiHigh = 1.5707963267948966;
constexpr double kHalfPiLow = 6.123233995736766e-17;
constexpr double kTwoOverPi = 0.6366197723675814;

// Sine and cosine for |r| <= pi/4. The series' terms up to r^21 / 21! and r^22 / 22!; the first
// term left out is below 2e-25, far under the last place of the result.
double SineOfReduced(double r) {
  const double r2 = r * r;
  double sum = 1.0 / 51090942171709440000.0;  // 1 / 21!
  for (const double c : {-1.0 / 121645100408832000.0, 1.0 / 355687428096000.0, -1.0 / 1307674368000.0,
                         1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0,
                         -1.0 / 6.0}) {
    sum = c + r2 * sum;
  }
  return r + r * (r2 * sum);
}

double CosineOfReduced(double r) {
  const double r2 = r * r;
  double sum = -1.0 / 1124000727777607680000.0;  // -1 / 22!
  for (const double c : {1.0 / 2432902008176640000.0, -1.0 / 6402373705728000.0, 1.0 / 20922789888000.0,
                         -1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0,
                         1.0 / 24.0}) {
    sum = c + r2 * sum;
  }
  return 1.0 - 0.5 * r2 + r2 * (r2 * sum);
}

}  // namespace

SineCosine HeadingSineCosine(double angle) {
  const double k = std::nearbyint(angle * kTwoOverPi);  // exact: rounds to an integer, -2 to 2
  const double r = (angle - k * kHalfPiHigh) - k * kHalfPiLow;
  const double s = SineOfReduced(r);
  const double c = CosineOfReduced(r);
  switch ((static_cast<int>(k) % 4 + 4) % 4) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

}  // namespace input
