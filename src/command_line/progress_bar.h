// progress_bar.h -- one line on a terminal, redrawn as the work advances, with the time left;
// silent elsewhere.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace command_line {

class ProgressBar {
 public:
  // Draws on `stream` only when `enabled` (the caller checks that it is a terminal). The time left
  // is reckoned from the pace since construction.
  ProgressBar(std::FILE* stream, bool enabled);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // `fraction` (0 to 1) of the whole is done; `stage` names the part under way.
  void Show(double fraction, const char* stage);
  // Clears the line, so what follows starts on a clean one.
  void Finish();

 private:
  std::FILE* stream_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_;
  // What the line shows, so that it is redrawn only when that changes.
  std::string shown_;
};

// "1 h 05 min", "12 min 40 s", "35 s": a time left, rounded to what a reader needs.
std::string TimeLeft(double seconds);

}  // namespace command_line
