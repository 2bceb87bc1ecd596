// camera_pose.cpp -- the pose wrapped and rounded as the camera's fields keep it.
#include "camera_path/camera_pose.h"

#include <algorithm>
#include <cmath>

#include "input/angles.h"
#include "input/movement_controller.h"

namespace camera_path {

namespace {

// Into [margin, margin + size] as UpdateCamera keeps it. A value that is there once rounded stays
// as it is (a hair below the margin is the margin, not the far end); any other moves by one exact
// remainder, not a loop, as a path's coordinate may lie any number of maps away.
float IntoMapRepeat(double v, int32_t size) {
  const float rounded = static_cast<float>(v);
  if (size <= 0 || (rounded >= input::kWrapMargin && rounded <= input::kWrapMargin + size)) return rounded;
  double r = std::fmod(v - input::kWrapMargin, static_cast<double>(size));
  if (r < 0.0) r += size;
  return static_cast<float>(input::kWrapMargin + r);
}

double IntoOneTurn(double heading) {
  const double pi = input::kPi;
  if (heading >= -pi && heading <= pi) return heading;
  const double turn = 2.0 * pi;
  return heading - turn * std::floor((heading + pi) / turn);
}

}  // namespace

double EyeHeight(double height, double horizon) {
  return height > 0.0 ? height : horizon + input::kEyeAboveHorizon;
}

KeyFrame KeyFrameOf(double time, const input::CameraState& camera) {
  return {time, camera.x, camera.y, camera.heading, static_cast<float>(camera.horizon), camera.heightAboveGround};
}

void PlaceCamera(const Pose& pose, int32_t mapWidth, int32_t mapHeight, input::CameraState& camera) {
  camera.x = IntoMapRepeat(pose.x, mapWidth);
  camera.y = IntoMapRepeat(pose.y, mapHeight);
  // Rounding to float may land a hair past pi, where the turning keys would take it back.
  camera.heading = std::clamp(static_cast<float>(IntoOneTurn(pose.heading)), -input::kPi, input::kPi);
  camera.horizon = std::clamp(static_cast<int32_t>(std::lround(pose.horizon)), kLowestHorizon, kHighestHorizon);
  camera.heightAboveGround =
      pose.height > 0.0 ? std::clamp(static_cast<float>(pose.height), input::kMinHeightAboveGround,
                                     input::kMaxHeightAboveGround)
                        : 0.0f;
}

}  // namespace camera_path
