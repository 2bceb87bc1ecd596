// centripetal_spline.h -- a segment of a centripetal Catmull-Rom spline: through every point, with
// no cusp and no loop within a segment, however unevenly the points are spaced; walked by the
// distance along it, so that a camera can be timed along it at any speed.
#pragma once

namespace camera_path {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// The knot step from point a to point b: the square root of their distance, kept above zero so
// that two equal points (a camera standing still) still make a segment.
double KnotStep(Point a, Point b);

// The part of the spline from p[1] to p[2], which p[0] and p[3] shape, between knots[1] and
// knots[2] (Barry and Goldman's pyramid of blends). Knots strictly increase.
class SplineSegment {
 public:
  SplineSegment(const Point (&p)[4], const double (&knots)[4]);

  // The length along the segment from p[1] to p[2].
  double Length() const { return lengthAt_[kSpans]; }

  // The point `distance` along the segment from p[1], from 0 (p[1] exactly) to Length().
  Point AtDistance(double distance) const;

 private:
  static constexpr int kSpans = 16;  // equal knot spans, each measured by Gauss-Legendre quadrature

  struct PointAndRate {
    Point at;
    Point rate;  // derivative by the knot value
  };
  PointAndRate At(double u) const;
  double Speed(double u) const;                       // the rate's length
  double LengthBetween(double u0, double u1) const;   // along the segment, u0 <= u1

  Point p_[4];
  double knots_[4];
  double lengthAt_[kSpans + 1];  // from p[1] to the start of each span
};

}  // namespace camera_path
