// path_recording.cpp -- every frame's camera into the recorder; the key frames chosen and the file
// written on a thread of its own, so that stopping a long recording costs no frame.
#include "app/path_recording.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "camera_path/camera_pose.h"
#include "camera_path/path_file.h"
#include "platform/time_stamped_file.h"

namespace app {

namespace {

void Save(const camera_path::PathRecorder& recorder, std::time_t started) {
  const std::vector<camera_path::KeyFrame> keys = recorder.KeyFrames();
  const std::string text = camera_path::FormatPath(keys);
  std::string shown;
  std::string problem;
  const auto write = [&](std::FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); };
  if (!platform::WriteTimeStampedFile("flyover-path-", started, ".txt", write, shown, problem)) {
    std::fprintf(stderr, "The camera path cannot be saved: %s: %s\n", shown.c_str(), problem.c_str());
    return;
  }
  std::fprintf(stderr, "Camera path saved as %s (%zu key frames, %.1f s)\n", shown.c_str(), keys.size(),
               keys.back().time - keys.front().time);
}

}  // namespace

void PathRecording::FrameDrawn(const input::CameraState& view, uint32_t now, int32_t mapWidth, int32_t mapHeight) {
  if (toggles_.exchange(0) != 0) {
    if (Recording()) {
      Stop();
    } else {
      recorder_.emplace(mapWidth, mapHeight);
      startTick_ = now;
      startTime_ = std::time(nullptr);
      std::fprintf(stderr, "Recording the flight as a camera path; F6 again to stop\n");
    }
  }
  if (Recording()) recorder_->Add(camera_path::KeyFrameOf(static_cast<uint32_t>(now - startTick_) / 1000.0, view));
}

void PathRecording::Stop() {
  if (!Recording()) return;
  WaitForSave();  // one at a time
  saving_ = std::thread([recorder = std::move(*recorder_), started = startTime_] { Save(recorder, started); });
  recorder_.reset();
}

void PathRecording::WaitForSave() {
  if (saving_.joinable()) saving_.join();
}

}  // namespace app
