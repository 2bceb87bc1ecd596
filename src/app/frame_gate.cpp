// frame_gate.cpp -- the render thread's wait for a frame worth drawing, and its paced sleep.
#include "app/frame_gate.h"

namespace app {

void FrameGate::Ask() {
  std::lock_guard guard(mutex_);
  asked_ = true;
  changed_.notify_all();
}

void FrameGate::SetShown(bool shown) {
  std::lock_guard guard(mutex_);
  if (shown && !shown_) asked_ = true;  // what was drawn while hidden may be out of date
  shown_ = shown;
  changed_.notify_all();
}

void FrameGate::Stop() {
  std::lock_guard guard(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

bool FrameGate::Stopped() {
  std::lock_guard guard(mutex_);
  return stopped_;
}

bool FrameGate::WaitForFrame(bool moving, Clock::time_point until) {
  std::unique_lock guard(mutex_);
  const auto done = [&] { return stopped_ || WantsFrame(shown_, moving, asked_); };
  // No deadline is a plain wait: a clock's largest time may overflow in the conversion to the system's.
  const bool wanted = until == Clock::time_point::max() ? (changed_.wait(guard, done), true)
                                                         : changed_.wait_until(guard, until, done);
  if (!wanted || stopped_) return false;
  asked_ = false;
  return true;
}

void FrameGate::SleepUntil(Clock::time_point until) {
  std::unique_lock guard(mutex_);
  changed_.wait_until(guard, until, [&] { return stopped_; });
}

}  // namespace app
