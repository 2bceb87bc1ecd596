// camera_pose.h -- between a path's poses and the live camera.
#pragma once

#include <cstdint>

#include "camera_path/key_frame.h"
#include "input/camera_state.h"

namespace camera_path {

// The horizon rows a camera, and so a path, may take.
inline constexpr int32_t kLowestHorizon = 240;
inline constexpr int32_t kHighestHorizon = 480;

// How high the eye stands over its ground: the height, or for the classic eye (height 0) the
// height the horizon gives it; the same measure for both, so that one can ease into the other.
double EyeHeight(double height, double horizon);

// The key frame of the live camera at `time`.
KeyFrame KeyFrameOf(double time, const input::CameraState& camera);

// Puts `pose` into the live camera: the position into the repeat of the map the movement
// controller keeps (a map size of 0 or less leaves it), the heading into [-pi, pi] by whole
// turns, the horizon to the nearest row within its bounds, the height above the ground within
// the controller's bounds (or 0, the classic eye). A pose of a key frame taken from a camera
// gives back that camera exactly.
void PlaceCamera(const Pose& pose, int32_t mapWidth, int32_t mapHeight, input::CameraState& camera);

}  // namespace camera_path
