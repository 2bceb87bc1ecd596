// path_playback.h -- a camera path flown in the window (flyover --play), until the user takes
// over by flying.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "camera_path/camera_path.h"
#include "input/movement_controller.h"

namespace app {

class PathPlayback {
 public:
  // `keys` as a path file gives them; `loop` starts the path again from its first key frame each
  // time it ends.
  PathPlayback(std::vector<camera_path::KeyFrame> keys, bool loop) : keys_(std::move(keys)), loop_(loop) {}

  // Render thread, before each frame: while the path is flown, puts the live camera where the
  // path is at tick `now` (the first call starts the path), under the controller's lock. At the
  // end of a path that does not loop the camera stays at its last key frame, the user's to fly on.
  void Place(input::MovementController& controller, uint32_t now, int32_t mapWidth, int32_t mapHeight);

  // Any thread: the user flies, so the path lets go of the camera for good.
  void TakeOver() { takenOver_.store(true); }

  // Render thread: the path still flies the camera.
  bool Flying() const { return !ended_ && !takenOver_.load(); }

 private:
  std::vector<camera_path::KeyFrame> keys_;
  bool loop_;
  std::optional<camera_path::CameraPath> path_;  // made at the first frame, once the map's size is known
  uint32_t startTick_ = 0;
  bool ended_ = false;
  std::atomic<bool> takenOver_{false};
};

}  // namespace app
