// progress_line.h -- a run's progress as one line redrawn on a terminal, with the time left.
#pragma once

#include <cstdint>
#include <cstdio>

namespace snapshot {

class ProgressLine {
 public:
  // Draws on `stream` only when `enabled` (the caller checks that it is a terminal).
  ProgressLine(std::FILE* stream, bool enabled, int64_t total) : stream_(stream), enabled_(enabled), total_(total) {}

  // `done` of the total after `seconds`; redrawn at most ten times a second, and at the end.
  void Show(int64_t done, double seconds);
  // Clears the line, so that what follows starts on a clean one.
  void Clear();

 private:
  std::FILE* stream_;
  bool enabled_;
  int64_t total_;
  double shownAt_ = -1.0;
};

}  // namespace snapshot
