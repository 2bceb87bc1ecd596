// frame_geometry.cpp -- the view constants of a frame size and a field of view.
#include "terrain/frame_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "terrain/view_constants.h"

namespace terrain {

namespace {

// The half angle across for `fieldOfView` degrees, or the one that keeps the classic page's
// vertical field on a page of this aspect: tan(half) grows with the width per row. On a 4:3 page
// the factor is exactly 1, and atan(tan(x)) of a single-precision x rounds back to x.
float HalfFieldOfView(int32_t pageWidth, int32_t pageHeight, double fieldOfView) {
  const double degree = std::numbers::pi / 180.0;
  if (fieldOfView > 0.0) return static_cast<float>(fieldOfView / 2.0 * degree);
  const double aspect = (3.0 * pageWidth) / (4.0 * pageHeight);
  const double half = std::atan(std::tan(double{kHalfFov}) * aspect);
  return static_cast<float>(std::min(half, kMaxFieldOfView / 2.0 * degree));
}

}  // namespace

FrameGeometry MakeFrameGeometry(int32_t pageWidth, int32_t pageHeight, double fieldOfView) {
  FrameGeometry g;
  g.pageWidth = pageWidth;
  g.height = pageHeight;
  g.width = 2 * pageWidth;
  g.centre = pageWidth;
  g.top = 4 * pageHeight;
  g.halfFov = HalfFieldOfView(pageWidth, pageHeight, fieldOfView);
  g.projScale = static_cast<float>(1.0 / std::tan(double{g.halfFov}));
  g.sinHalfFov = static_cast<float>(std::sin(double{g.halfFov}));
  g.cosHalfFov = static_cast<float>(std::cos(double{g.halfFov}));
  // The classic page's 1280 grown as the column scale, centre * projScale, grows: the render width
  // times the ratio of the projection scales, which is exactly 1 there.
  g.lodScale = static_cast<double>(g.width) * (double{g.projScale} / double{kProjScale});
  g.classic = pageWidth == kClassicPageWidth && pageHeight == kClassicPageHeight && fieldOfView == 0.0;
  g.fieldOfView = fieldOfView;
  return g;
}

int32_t HorizonRow(const FrameGeometry& geometry, int32_t horizon) {
  return (horizon * geometry.height + kClassicPageHeight / 2) / kClassicPageHeight;
}

int32_t SweepColumnEnd(const FrameGeometry& geometry, float a) {
  return static_cast<int32_t>((std::tan(double{a}) * double{geometry.projScale} + 1.0) * geometry.centre);
}

std::vector<SweepStep> SkySweep(const FrameGeometry& geometry) {
  // 1 / centre is the double nearest to it, as the classic 0.0015625 is for 640.
  const double angleStep = double{geometry.halfFov} * (1.0 / geometry.centre);
  const std::size_t capacity = 2 * static_cast<std::size_t>(geometry.width);
  std::vector<SweepStep> steps;
  steps.reserve(capacity);
  int32_t cursor = 0;  // the first column not yet reached
  for (float a = -geometry.halfFov; cursor < geometry.width && steps.size() < capacity;
       a = static_cast<float>(double{a} + angleStep)) {
    const int32_t stepEnd = SweepColumnEnd(geometry, a);
    if (stepEnd < 0) continue;
    cursor = std::min(stepEnd, geometry.width);
    steps.push_back({a, cursor});
  }
  return steps;
}

}  // namespace terrain
