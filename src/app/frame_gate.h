// frame_gate.h -- where the render thread waits between frames when there is nothing to draw:
// nothing held or moving, nothing asked for, or a window nobody can see.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace app {

// The rule: a frame is drawn only for a window that can be seen, and only while something moves
// or after something has asked for one (an input, a resize, the window shown again).
constexpr bool WantsFrame(bool shown, bool moving, bool asked) { return shown && (moving || asked); }

class FrameGate {
 public:
  using Clock = std::chrono::steady_clock;

  // Any thread: the next frame is wanted.
  void Ask();
  // User-interface thread: whether the window can be seen; shown again, it asks for a frame.
  void SetShown(bool shown);
  // Any thread, once, at the end: every wait returns.
  void Stop();
  bool Stopped();

  // Render thread: waits until WantsFrame holds with `moving`, Stop, or `until`. True when a
  // frame is wanted (the ask is then used up), false on Stop or at `until`.
  bool WaitForFrame(bool moving, Clock::time_point until);

  // Render thread: returns at `until`, or at once on Stop.
  void SleepUntil(Clock::time_point until);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool shown_ = true;
  bool asked_ = true;  // the first frame is asked for by the start itself
  bool stopped_ = false;
};

}  // namespace app
