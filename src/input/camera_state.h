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
};

}  // namespace input
