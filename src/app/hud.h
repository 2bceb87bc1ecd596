// hud.h -- the texts over the picture: the keys (F1), the readout of where the eye is and how the
// frames go (F3), and a notice for a moment after the speed changes or a place is kept.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

#include "georeference/georeference.h"
#include "input/camera_state.h"

namespace app {

using Clock = std::chrono::steady_clock;

// How long a notice stays.
constexpr auto kNoticeTime = std::chrono::milliseconds(1500);

// What the readout tells, as of the last frame drawn.
struct Readout {
  input::CameraState view{};    // with the frame's eye height
  float ground = 0.0f;          // the ground under the eye, height units
  double speedFactor = 1.0;     // of the arrows' 200 map units a second
  double framesPerSecond = 0.0;  // 0 until two frames have come close enough together
  double frameMs = 0.0;         // how long the last frame took to draw
};

// Frames a second over the last second of frames drawn one after the other. A frame allocates
// nothing: the starts are kept in a ring, and past its size the rate is taken over a shorter span.
class FrameRate {
 public:
  void Add(Clock::time_point start);
  double PerSecond() const;
  void Clear() { count_ = 0; }

 private:
  static constexpr size_t kSize = 1024;  // a second of frames at the highest --fps
  void DropOldest() {
    first_ = (first_ + 1) % kSize;
    --count_;
  }
  const Clock::time_point& Newest() const { return starts_[(first_ + count_ - 1) % kSize]; }

  std::array<Clock::time_point, kSize> starts_{};
  size_t first_ = 0;  // the oldest start
  size_t count_ = 0;
};

// The text of each part on its own, for the Hud and its tests.
std::string KeysText();
std::string ReadoutText(const Readout& readout, const georeference::Georeference* geo);
std::string SpeedNotice(double speedFactor);

class Hud {
 public:
  // `geo` is the terrain's georeference, or null.
  explicit Hud(std::optional<georeference::Georeference> geo = std::nullopt) : geo_(std::move(geo)) {}

  // User-interface thread.
  void ToggleKeys();
  void ToggleReadout();
  // Any thread: `text` shown until `now` + kNoticeTime.
  void Notice(const std::string& text, Clock::time_point now);

  // Render thread, after each frame.
  void FrameDrawn(const Readout& readout);
  // Render thread, after each frame: whether the text over the picture is to be made again, as it
  // is while the readout shows the frame's figures and once after a notice has had its moment.
  bool TextChanged(Clock::time_point now);

  // Any thread: the text over the picture at `now` (empty for none), and when it next changes by
  // itself (the largest time point when it does not).
  std::string Text(Clock::time_point now);
  Clock::time_point NextChange(Clock::time_point now);

  const georeference::Georeference* Georeference() const { return geo_ ? &*geo_ : nullptr; }

 private:
  std::mutex mutex_;
  bool keys_ = false;
  bool readout_ = false;
  std::string notice_;
  Clock::time_point noticeUntil_{};
  std::optional<Readout> last_;
  const std::optional<georeference::Georeference> geo_;
};

}  // namespace app
