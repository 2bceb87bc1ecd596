// path_playback.cpp -- the path's time from the ticks since its start, wrapped round for a loop.
#include "app/path_playback.h"

#include <cmath>
#include <mutex>

#include "camera_path/camera_pose.h"

namespace app {

void PathPlayback::Place(input::MovementController& controller, uint32_t now, int32_t mapWidth, int32_t mapHeight) {
  if (!Flying()) return;
  if (!path_) {
    path_.emplace(std::move(keys_), mapWidth, mapHeight);
    startTick_ = now;
  }
  const double length = path_->EndTime() - path_->StartTime();
  double seconds = static_cast<uint32_t>(now - startTick_) / 1000.0;  // unsigned: a wrapped counter still counts on
  if (seconds >= length) {
    if (loop_ && length > 0.0) {
      seconds = std::fmod(seconds, length);
    } else {
      ended_ = true;
      seconds = length;
    }
  }
  std::lock_guard guard(controller.lock);
  camera_path::PlaceCamera(path_->At(path_->StartTime() + seconds), mapWidth, mapHeight, controller.camera);
}

}  // namespace app
