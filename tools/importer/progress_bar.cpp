// progress_bar.cpp -- the bar is redrawn in place with a carriage return.
#include "progress_bar.h"

#include <algorithm>

namespace importer {

void ProgressBar::Show(double fraction, const char* stage) {
  if (!enabled_) return;
  const int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100.0);
  if (percent == shown_ && stage == stage_) return;
  shown_ = percent;
  stage_ = stage;
  constexpr int kWidth = 30;
  char bar[kWidth + 1];
  const int filled = percent * kWidth / 100;
  for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[kWidth] = '\0';
  std::fprintf(stream_, "\r[%s] %3d%% %-12s", bar, percent, stage);
  std::fflush(stream_);
}

void ProgressBar::Finish() {
  if (!enabled_) return;
  std::fprintf(stream_, "\r%*s\r", 52, "");
  std::fflush(stream_);
}

int ProgressBar::Report(double done, const char* /*message*/, void* data) {
  const Span& span = *static_cast<const Span*>(data);
  span.bar->Show(span.from + (span.to - span.from) * done, span.stage);
  return 1;
}

}  // namespace importer
