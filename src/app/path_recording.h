// path_recording.h -- the flight recorded as a camera path while F6 is on, and saved as
// flyover-path-YYYYMMDD-HHMMSS.txt in the current folder when it goes off.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <optional>
#include <thread>

#include "camera_path/path_recorder.h"
#include "input/camera_state.h"

namespace app {

class PathRecording {
 public:
  PathRecording() = default;
  PathRecording(const PathRecording&) = delete;
  PathRecording& operator=(const PathRecording&) = delete;
  ~PathRecording() { WaitForSave(); }

  // Any thread (F6): the render thread starts or stops recording at its next frame.
  void RequestToggle() { toggles_.fetch_xor(1); }

  // Render thread, after each frame drawn from `view`, taken at tick `now`: starts or stops as
  // asked (saying so on standard error), and records the frame while on.
  void FrameDrawn(const input::CameraState& view, uint32_t now, int32_t mapWidth, int32_t mapHeight);

  // Render thread: on.
  bool Recording() const { return recorder_.has_value(); }

  // Render thread: ends a recording under way and saves it, as F6 would.
  void Stop();

  // Returns once the last recording has been saved.
  void WaitForSave();

 private:
  std::atomic<int> toggles_{0};
  std::optional<camera_path::PathRecorder> recorder_;
  uint32_t startTick_ = 0;
  std::time_t startTime_ = 0;  // names the file
  std::thread saving_;         // choosing the key frames and writing the file, off the render thread
};

}  // namespace app
