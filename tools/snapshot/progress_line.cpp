// progress_line.cpp -- the line redrawn in place with a carriage return; the time left from the
// rate so far.
#include "tools/snapshot/progress_line.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace snapshot {

namespace {

// Show turns a frame count and elapsed seconds into a bar, a percentage and a time left, and Clear
// blanks that line; they share shownAt_, which stays negative until something is drawn, so the
// first Show is not held back and Clear does nothing before it.
constexpr int kBarWidth = 30;
constexpr double kRedrawSeconds = 0.1;
constexpr int kLineWidth = 79;

}  // namespace

void ProgressLine::Show(int64_t done, double seconds) {
  if (!enabled_ || total_ <= 0) return;
  if (done < total_ && shownAt_ >= 0.0 && seconds - shownAt_ < kRedrawSeconds) return;
  shownAt_ = seconds;
  const double fraction = std::clamp(static_cast<double>(done) / static_cast<double>(total_), 0.0, 1.0);
  const int filled = static_cast<int>(fraction * kBarWidth);
  const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
  std::string left = "--:--";
  if (done > 0) {
    // Mean seconds per frame so far times the frames left: 20 of 100 done in 10 s gives 0.5 * 80 =
    // 40, shown as 0:40.
    const long remaining = std::lround(seconds / static_cast<double>(done) * static_cast<double>(total_ - done));
    left = std::to_string(remaining / 60) + ":" + (remaining % 60 < 10 ? "0" : "") + std::to_string(remaining % 60);
  }
  std::fprintf(stream_, "\r[%s] %3d%% %lld/%lld frames, %s left ", bar.c_str(), static_cast<int>(fraction * 100.0),
               static_cast<long long>(done), static_cast<long long>(total_), left.c_str());
  std::fflush(stream_);
}

void ProgressLine::Clear() {
  if (!enabled_ || shownAt_ < 0.0) return;
  std::fprintf(stream_, "\r%*s\r", kLineWidth, "");
  std::fflush(stream_);
}

}  // namespace snapshot
