// camera_state.h -- where the eye is and where it looks; the live camera and the per-frame snapshot.
#pragma once

#include <cstdint>

namespace input {

struct CameraState {
  float x;          // map units, unwrapped
  float y;          // map units, unwrapped
  float eyeHeight;  // height units; 0 in the live camera, set per frame in the snapshot
  float heading;    // radians; forward is (cos heading, sin heading)
  int32_t horizon;  // render row of the horizon, counted from the bottom
  // Height units above the followed ground (the eased ground a little ahead). 0 means not set:
  // the eye is then the horizon's, ground under the camera + horizon + kEyeAboveHorizon.
  float heightAboveGround = 0.0f;
};

// The eye without a height of its own lies this far from the horizon row above the ground.
inline constexpr int32_t kEyeAboveHorizon = -190;

}  // namespace input
