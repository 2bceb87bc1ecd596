// path_recorder.cpp -- key frames chosen by refinement: from the first and last frame, each
// stretch whose playback strays too far gets a key frame at the frame where it strays most, until
// none does.
#include "camera_path/path_recorder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "camera_path/camera_path.h"
#include "camera_path/camera_pose.h"
#include "camera_path/repeats.h"

namespace camera_path {

namespace {

// How far `pose` strays from `frame`, as a multiple of the tolerances: above 1 is too far.
double StrayOf(const Pose& pose, const KeyFrame& frame, int32_t mapWidth, int32_t mapHeight) {
  const double dx = Difference(pose.x, frame.x, mapWidth);
  const double dy = Difference(pose.y, frame.y, mapHeight);
  return std::max({std::hypot(dx, dy) / kPositionTolerance,
                   std::fabs(Difference(pose.heading, frame.heading, kFullTurn)) / kHeadingTolerance,
                   std::fabs(pose.horizon - frame.horizon) / kHorizonTolerance,
                   std::fabs(EyeHeight(pose.height, pose.horizon) - EyeHeight(frame.height, frame.horizon)) /
                       kHeightTolerance});
}

}  // namespace

void PathRecorder::Add(const KeyFrame& frame) {
  if (!frames_.empty() && frame.time <= frames_.back().time) {
    if (frame.time < frames_.back().time) return;
    frames_.pop_back();
    unwrappedX_.pop_back();
    unwrappedY_.pop_back();
    unwrappedHeading_.pop_back();
  }
  const bool first = frames_.empty();
  unwrappedX_.push_back(first ? frame.x : Nearest(frame.x, unwrappedX_.back(), mapWidth_));
  unwrappedY_.push_back(first ? frame.y : Nearest(frame.y, unwrappedY_.back(), mapHeight_));
  unwrappedHeading_.push_back(first ? frame.heading : Nearest(frame.heading, unwrappedHeading_.back(), kFullTurn));
  frames_.push_back(frame);
}

std::vector<KeyFrame> PathRecorder::KeyFrames() const {
  if (frames_.size() <= 2) return frames_;
  // A quarter of the map or of a turn leaves playback's shorter way round no doubt.
  const auto tooFarApart = [&](std::size_t a, std::size_t b) {
    return (mapWidth_ > 0 && std::fabs(unwrappedX_[b] - unwrappedX_[a]) >= mapWidth_ / 4.0) ||
           (mapHeight_ > 0 && std::fabs(unwrappedY_[b] - unwrappedY_[a]) >= mapHeight_ / 4.0) ||
           std::fabs(unwrappedHeading_[b] - unwrappedHeading_[a]) >= std::numbers::pi / 2.0;
  };
  std::vector<std::size_t> keys = {0, frames_.size() - 1};
  std::vector<KeyFrame> keyFrames;
  while (true) {
    keyFrames.clear();
    for (const std::size_t k : keys) keyFrames.push_back(frames_[k]);
    const CameraPath playback(keyFrames, mapWidth_, mapHeight_);
    std::vector<std::size_t> added;
    for (std::size_t s = 0; s + 1 < keys.size(); ++s) {
      const std::size_t a = keys[s];
      const std::size_t b = keys[s + 1];
      if (b - a < 2) continue;
      if (tooFarApart(a, b)) {
        added.push_back(a + (b - a) / 2);
        continue;
      }
      double worst = 1.0;
      std::size_t worstFrame = 0;
      for (std::size_t f = a + 1; f < b; ++f) {
        const double stray = StrayOf(playback.At(frames_[f].time), frames_[f], mapWidth_, mapHeight_);
        if (stray > worst) {
          worst = stray;
          worstFrame = f;
        }
      }
      if (worstFrame != 0) added.push_back(worstFrame);
    }
    if (added.empty()) return keyFrames;
    keys.insert(keys.end(), added.begin(), added.end());
    std::sort(keys.begin(), keys.end());
  }
}

}  // namespace camera_path
