// camera_path.cpp -- the key frames unwrapped into one repeat, the spline's segments measured, then
// each moment from its segment.
#include "camera_path/camera_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "camera_path/camera_pose.h"
#include "camera_path/monotone_cubic.h"
#include "camera_path/repeats.h"

namespace camera_path {

namespace {

Point Mirror(Point p, Point about) { return {2.0 * about.x - p.x, 2.0 * about.y - p.y}; }

}  // namespace

CameraPath::CameraPath(std::vector<KeyFrame> keys, int32_t mapWidth, int32_t mapHeight) : keys_(std::move(keys)) {
  std::vector<double> knots;
  for (const KeyFrame& k : keys_) {
    Point p{k.x, k.y};
    double heading = k.heading;
    if (!points_.empty()) {
      p = {Nearest(p.x, points_.back().x, mapWidth), Nearest(p.y, points_.back().y, mapHeight)};
      heading = Nearest(heading, headings_.back(), kFullTurn);
    }
    knots.push_back(points_.empty() ? 0.0 : knots.back() + KnotStep(points_.back(), p));
    points_.push_back(p);
    headings_.push_back(heading);
    times_.push_back(k.time);
    horizons_.push_back(k.horizon);
    eyeHeights_.push_back(EyeHeight(k.height, k.horizon));
  }
  // The two points beyond a segment's ends shape it; past the path's ends they are mirrored.
  const std::size_t last = points_.size() - 1;
  distances_.push_back(0.0);
  for (std::size_t i = 0; i < last; ++i) {
    const std::size_t j = i + 1;
    const Point p[4] = {i > 0 ? points_[i - 1] : Mirror(points_[j], points_[i]), points_[i], points_[j],
                        j < last ? points_[j + 1] : Mirror(points_[i], points_[j])};
    const double k[4] = {i > 0 ? knots[i - 1] : 2.0 * knots[i] - knots[j], knots[i], knots[j],
                         j < last ? knots[j + 1] : 2.0 * knots[j] - knots[i]};
    segments_.emplace_back(p, k);
    distances_.push_back(distances_.back() + segments_.back().Length());
  }
  distanceSlopes_ = MonotoneSlopes(times_, distances_);
  headingSlopes_ = MonotoneSlopes(times_, headings_);
  horizonSlopes_ = MonotoneSlopes(times_, horizons_);
  eyeHeightSlopes_ = MonotoneSlopes(times_, eyeHeights_);
  // At a key frame of the classic eye the eye rises and falls with the horizon, on both sides.
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].height == 0.0f) eyeHeightSlopes_[i] = horizonSlopes_[i];
  }
}

Pose CameraPath::At(double time) const {
  if (time <= times_.front()) return PoseOf(keys_.front());
  if (time >= times_.back()) return PoseOf(keys_.back());
  // The segment from key frame i to i + 1 holds the time.
  const std::size_t i = static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
  if (time == times_[i]) return PoseOf(keys_[i]);
  const std::size_t j = i + 1;
  const auto ease = [&](const std::vector<double>& v, const std::vector<double>& m) {
    return Hermite(times_[i], times_[j], v[i], v[j], m[i], m[j], time);
  };
  // The distance rises monotonically from key frame i to j; clamping keeps rounding inside the segment.
  const double flown = std::clamp(ease(distances_, distanceSlopes_), distances_[i], distances_[j]) - distances_[i];
  const Point at = segments_[i].AtDistance(flown);
  const bool classicEye = keys_[i].height == 0.0f && keys_[j].height == 0.0f;
  return {at.x, at.y, ease(headings_, headingSlopes_), ease(horizons_, horizonSlopes_),
          classicEye ? 0.0 : ease(eyeHeights_, eyeHeightSlopes_)};
}

}  // namespace camera_path
