// centripetal_spline.cpp -- the segment as three rounds of linear blends between its knots, with
// their derivatives carried along; lengths by quadrature, distances back to knots by Newton steps.
#include "camera_path/centripetal_spline.h"

#include <algorithm>
#include <cmath>

namespace camera_path {

namespace {

// A knot step for points about 1e-8 units apart: far below anything a camera shows.
constexpr double kMinKnotStep = 1e-4;

// Five-point Gauss-Legendre on [-1, 1]: exact for the quadratic speed of a straight segment.
constexpr double kGaussNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                   0.9061798459386640};
constexpr double kGaussWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                     0.4786286704993665, 0.2369268850561891};

struct Blended {
  Point at;
  Point rate;
};

// The blend of a at knot ka and b at knot kb at knot value u, and its derivative by u.
Blended Blend(const Blended& a, double ka, const Blended& b, double kb, double u) {
  const double span = kb - ka;
  const double wa = (kb - u) / span;
  const double wb = (u - ka) / span;
  return {{wa * a.at.x + wb * b.at.x, wa * a.at.y + wb * b.at.y},
          {(b.at.x - a.at.x) / span + wa * a.rate.x + wb * b.rate.x,
           (b.at.y - a.at.y) / span + wa * a.rate.y + wb * b.rate.y}};
}

}  // namespace

double KnotStep(Point a, Point b) { return std::max(std::sqrt(std::hypot(b.x - a.x, b.y - a.y)), kMinKnotStep); }

SplineSegment::SplineSegment(const Point (&p)[4], const double (&knots)[4]) {
  std::copy(p, p + 4, p_);
  std::copy(knots, knots + 4, knots_);
  const double span = (knots_[2] - knots_[1]) / kSpans;
  lengthAt_[0] = 0.0;
  for (int s = 0; s < kSpans; ++s) {
    lengthAt_[s + 1] = lengthAt_[s] + LengthBetween(knots_[1] + s * span, knots_[1] + (s + 1) * span);
  }
}

SplineSegment::PointAndRate SplineSegment::At(double u) const {
  const double* k = knots_;
  const Blended p0{p_[0], {}}, p1{p_[1], {}}, p2{p_[2], {}}, p3{p_[3], {}};
  const Blended a1 = Blend(p0, k[0], p1, k[1], u);
  const Blended a2 = Blend(p1, k[1], p2, k[2], u);
  const Blended a3 = Blend(p2, k[2], p3, k[3], u);
  const Blended b1 = Blend(a1, k[0], a2, k[2], u);
  const Blended b2 = Blend(a2, k[1], a3, k[3], u);
  const Blended c = Blend(b1, k[1], b2, k[2], u);
  return {c.at, c.rate};
}

double SplineSegment::Speed(double u) const {
  const Point rate = At(u).rate;
  return std::hypot(rate.x, rate.y);
}

double SplineSegment::LengthBetween(double u0, double u1) const {
  const double half = 0.5 * (u1 - u0);
  const double middle = 0.5 * (u0 + u1);
  double sum = 0.0;
  for (int g = 0; g < 5; ++g) sum += kGaussWeights[g] * Speed(middle + half * kGaussNodes[g]);
  return half * sum;
}

Point SplineSegment::AtDistance(double distance) const {
  if (distance <= 0.0 || Length() <= 0.0) return p_[1];
  if (distance >= Length()) return p_[2];
  // The span holding the distance brackets its knot value; Newton steps within it, halving the
  // bracket whenever a step would leave it.
  const int s = static_cast<int>(std::upper_bound(lengthAt_, lengthAt_ + kSpans + 1, distance) - lengthAt_) - 1;
  const double span = (knots_[2] - knots_[1]) / kSpans;
  double low = knots_[1] + s * span;
  double high = s + 1 == kSpans ? knots_[2] : low + span;
  const double start = low;
  const double inSpan = lengthAt_[s + 1] - lengthAt_[s];
  double u = inSpan > 0.0 ? low + (distance - lengthAt_[s]) / inSpan * (high - low) : low;
  const double tolerance = 1e-11 * std::max(1.0, Length());
  for (int step = 0; step < 30; ++step) {
    const double miss = lengthAt_[s] + LengthBetween(start, u) - distance;
    if (std::fabs(miss) <= tolerance) break;
    (miss > 0.0 ? high : low) = u;
    const double speed = Speed(u);
    const double next = speed > 0.0 ? u - miss / speed : low - 1.0;
    u = next > low && next < high ? next : 0.5 * (low + high);
  }
  return At(u).at;
}

}  // namespace camera_path
