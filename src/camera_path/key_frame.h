// key_frame.h -- one moment of a camera path, and where a path puts the camera at any moment.
#pragma once

namespace camera_path {

// A line of a path file. Floats hold what the live camera holds, so that a recorded key frame
// plays back as exactly the camera it was taken from.
struct KeyFrame {
  double time = 0.0;     // seconds
  float x = 0.0f;        // map units, in any repeat of the map
  float y = 0.0f;
  float heading = 0.0f;  // radians; 0 looks along +x
  float horizon = 0.0f;  // render row of the horizon, counted from the bottom
  // Height units above the eased ground the eye follows, 50 to 2000; 0 for the classic eye,
  // which the horizon raises and lowers over the ground under the camera.
  float height = 0.0f;
};

// The camera a path gives at one moment. Positions lie in some repeat of the map, not always the
// one the live camera keeps; headings may be off by whole turns. The height is 0 (the classic
// eye) only between two key frames of the classic eye.
struct Pose {
  double x = 0.0;
  double y = 0.0;
  double heading = 0.0;
  double horizon = 0.0;
  double height = 0.0;
};

inline Pose PoseOf(const KeyFrame& key) { return {key.x, key.y, key.heading, key.horizon, key.height}; }

}  // namespace camera_path
