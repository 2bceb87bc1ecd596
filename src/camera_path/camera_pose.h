// camera_pose.h -- between a path's poses and the live camera.
#pragma once

#include <cstdint>

#include "camera_path/key_frame.h"
#include "input/camera_state.h"

namespace camera_path {

// The horizon rows a camera, and so a path, may take.
inline constexpr int32_t kLowestHorizon = 240;
inline constexpr int32_t kHighestHorizon = 480;

// The key frame of the live camera at `time`.
KeyFrame KeyFrameOf(double time, const input::CameraState& camera);

// Puts `pose` into the live camera: the position into the repeat of the map the movement
// controller keeps (a map size of 0 or less leaves it), the heading into [-pi, pi] by whole
// turns, the horizon to the nearest row within its bounds. A pose of a key frame taken from a
// camera gives back that camera exactly.
void PlaceCamera(const Pose& pose, int32_t mapWidth, int32_t mapHeight, input::CameraState& camera);

}  // namespace camera_path
