// progress_bar.cpp -- the bar is redrawn in place with a carriage return.
#include "command_line/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace command_line {

namespace {

constexpr int kBarWidth = 30;
constexpr int kLineWidth = 72;

// The pace needs a little of the work behind it before it says anything.
constexpr double kFirstEstimate = 0.02;
// Both thresholds must be reached before a time is shown.
constexpr double kFirstEstimateSeconds = 2.0;

}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, bool enabled)
    : stream_(stream), enabled_(enabled), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Show(double fraction, const char* stage) {
  if (!enabled_) return;
  fraction = std::clamp(fraction, 0.0, 1.0);
  // Truncated, not rounded, so 100% appears only when `fraction` reaches 1.0.
  const int percent = static_cast<int>(fraction * 100.0);
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::string left;
  if (fraction >= kFirstEstimate && elapsed >= kFirstEstimateSeconds && fraction < 1.0) {
    // Assumes a steady pace: 30 s spent at 0.25 gives 30 * 0.75 / 0.25 = 90 s, shown as "1 min 30
    // s". The first threshold also keeps the divisor above zero.
    left = ", " + TimeLeft(elapsed * (1.0 - fraction) / fraction) + " left";
  }
  char bar[kBarWidth + 1];
  // 50% fills 50 * 30 / 100 = 15 cells.
  const int filled = percent * kBarWidth / 100;
  for (int i = 0; i < kBarWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[kBarWidth] = '\0';
  char line[256];
  std::snprintf(line, sizeof line, "[%s] %3d%% %s%s", bar, percent, stage, left.c_str());
  if (line == shown_) return;
  shown_ = line;
  // Padding to the full width overwrites what a longer earlier line left behind. With no newline
  // written, the flush below is what makes the text appear at once.
  std::fprintf(stream_, "\r%-*s", kLineWidth, line);
  std::fflush(stream_);
}

void ProgressBar::Finish() {
  if (!enabled_) return;
  std::fprintf(stream_, "\r%*s\r", kLineWidth, "");
  std::fflush(stream_);
}

std::string TimeLeft(double seconds) {
  // Rounded before the unit is chosen, so 59.6 becomes 60 and reads "1 min 00 s", never "60 s".
  const long total = std::lround(std::max(seconds, 0.0));
  char text[32];
  if (total >= 3600) {
    // 3900 s is 65 minutes, and 65 % 60 leaves 5: "1 h 05 min".
    std::snprintf(text, sizeof text, "%ld h %02ld min", total / 3600, total / 60 % 60);
  } else if (total >= 60) {
    std::snprintf(text, sizeof text, "%ld min %02ld s", total / 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld s", total);
  }
  return text;
}

}  // namespace command_line
