// frame_pacer.cpp -- the next frame's start from the last one's, the display's timing and the cap.
#include "app/frame_pacer.h"

#include <algorithm>

namespace app {
namespace {

// Finds the earliest start of the next frame. Classic pacing counts a fixed pause from the last
// frame's end; display pacing counts a gap from its start, shorter when the presents set the pace.
constexpr auto kClassicPause = std::chrono::milliseconds(10);
constexpr double kVsyncGuard = 0.75;

}  // namespace

FramePacer::Clock::duration FramePacer::Interval(const platform::DisplayTiming& timing) const {
  const double refresh = timing.refreshHz > 0.0 ? timing.refreshHz : kAssumedRefreshHz;
  const double rate = fpsCap_ > 0 ? std::min(refresh, static_cast<double>(fpsCap_)) : refresh;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point start, Clock::time_point end,
                                                    const platform::DisplayTiming& timing) const {
  if (pacing_ == Pacing::kClassic) {
    return end + kClassicPause;
  }
  const double refresh = timing.refreshHz > 0.0 ? timing.refreshHz : kAssumedRefreshHz;
  // A cap below the refresh rate has to be kept by the clock. At 60 Hz with vsync, a cap of 30
  // gives a gap of 33.3 ms, while 60 or none gives 12.5 ms.
  const bool presentsPace = timing.vsync && (fpsCap_ == 0 || fpsCap_ >= refresh);
  const Clock::duration interval = Interval(timing);
  const Clock::duration gap = presentsPace
                                  ? std::chrono::duration_cast<Clock::duration>(interval * kVsyncGuard)
                                  : interval;
  return std::max(end, start + gap);
}

}  // namespace app
