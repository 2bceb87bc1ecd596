// path_flight.h -- camera paths in the viewer: one flown (flyover --play) and one recorded (F6);
// before each frame the one flown places the camera, after it the one recorded takes the camera
// drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/path_playback.h"
#include "app/path_recording.h"
#include "camera_path/key_frame.h"

namespace terrain {
class TerrainRenderer;
}

namespace app {

class PathFlight {
 public:
  // User-interface thread, before the render thread starts: fly `keys` from the first frame on.
  void Play(std::vector<camera_path::KeyFrame> keys, bool loop) { playback_.emplace(std::move(keys), loop); }

  // User-interface thread (F6).
  void ToggleRecording() { recording_.RequestToggle(); }

  // User-interface thread, after an input has reached the movement controller: once that input
  // moves the camera, the path flown lets go of it.
  void NoteInput(input::MovementController& controller);
  // User-interface thread: an input that moves the camera at once (the pointer's look).
  void TakeOver() {
    if (playback_) playback_->TakeOver();
  }

  // Render thread, before and after each frame.
  void BeforeFrame(terrain::TerrainRenderer& renderer);
  void AfterFrame(terrain::TerrainRenderer& renderer);

  // Render thread: a path is flown or recorded, so frames keep coming while nothing else moves
  // (a recording sees the camera standing still, too).
  bool Active() const { return (playback_ && playback_->Flying()) || recording_.Recording(); }

  // Render thread, once its frames have ended: a recording under way is saved.
  void FramesEnded() { recording_.Stop(); }

 private:
  std::optional<PathPlayback> playback_;
  PathRecording recording_;
  uint32_t frameTick_ = 0;  // render thread: the tick the frame under way was taken at
};

}  // namespace app
