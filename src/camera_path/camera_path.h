// camera_path.h -- playback of a camera path: where the camera is at any moment between its key
// frames.
#pragma once

#include <cstdint>
#include <vector>

#include "camera_path/centripetal_spline.h"
#include "camera_path/key_frame.h"

namespace camera_path {

// The position follows a centripetal Catmull-Rom spline through the key frames; the distance
// flown along it follows a monotone cubic through the key frames' times and distances, so the
// camera never runs back along it, its velocity is continuous, and an even flight between key
// frames stays even. Heading, horizon and the eye's height follow monotone cubics too (eased:
// flat where they stay, no overshoot); between two key frames of the classic eye the height
// stays 0, and from one to a key frame with a height it eases from the height the horizon gives. The heading turns the shorter way round from one
// key frame to the next, and on a map of the given size (0 for none) the position moves the
// shorter way round the map's endless repeat, so a path may cross the map's edge.
class CameraPath {
 public:
  // `keys` is not empty and its times strictly increase, as a parsed file's or a recorder's do.
  CameraPath(std::vector<KeyFrame> keys, int32_t mapWidth, int32_t mapHeight);

  double StartTime() const { return keys_.front().time; }
  double EndTime() const { return keys_.back().time; }
  const std::vector<KeyFrame>& Keys() const { return keys_; }

  // Before the start the first key frame, after the end the last; at a key frame's time exactly
  // that key frame.
  Pose At(double time) const;

 private:
  std::vector<KeyFrame> keys_;
  // Per key frame, in one unbroken repeat of the map and of the turns: the position, the heading.
  std::vector<Point> points_;
  std::vector<double> headings_;
  std::vector<double> times_;
  std::vector<SplineSegment> segments_;  // from each key frame to the next
  std::vector<double> distances_;        // flown along the spline to each key frame
  std::vector<double> distanceSlopes_;   // the speed there
  std::vector<double> headingSlopes_;
  std::vector<double> horizons_;
  std::vector<double> horizonSlopes_;
  std::vector<double> eyeHeights_;   // EyeHeight of each key frame
  std::vector<double> eyeHeightSlopes_;
};

}  // namespace camera_path
