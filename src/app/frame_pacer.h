// frame_pacer.h -- when the render thread may start its next frame: in step with the display, at
// most at a chosen rate, or after the classic 10 ms pause.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/window.h"

namespace app {

enum class Pacing {
  kDisplay,  // at the display's refresh rate: by its vsync where it has one, else by the clock
  kClassic,  // a 10 ms pause after every frame, and frames back to back otherwise
};

// A display that does not say its refresh rate is taken for the commonest one.
constexpr double kAssumedRefreshHz = 60.0;

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `fpsCap` 0 for none.
  FramePacer(Pacing pacing, int32_t fpsCap) : pacing_(pacing), fpsCap_(fpsCap) {}

  // The earliest start of the frame after one that started at `start` and ended at `end`. Display
  // pacing keeps one frame interval between starts (never earlier than `end`), and with vsync
  // leaves the pace to the presents, which wait for the display; three quarters of an interval
  // keep a vsync whose presents do not wait from running away.
  Clock::time_point NextStart(Clock::time_point start, Clock::time_point end, const platform::DisplayTiming& timing) const;

  // The time between frames that display pacing aims at: the display's, or the cap's if longer.
  Clock::duration Interval(const platform::DisplayTiming& timing) const;

 private:
  Pacing pacing_;
  int32_t fpsCap_;
};

}  // namespace app
