// progress_bar.h -- one line on a terminal, redrawn as the stages advance; silent elsewhere.
#pragma once

#include <cstdio>

namespace importer {

class ProgressBar {
 public:
  // Draws on `stream` only when `enabled` (the caller checks that it is a terminal).
  ProgressBar(std::FILE* stream, bool enabled) : stream_(stream), enabled_(enabled) {}
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // A part of the whole, from `from` to `to` (0 to 1), named `stage`; GDAL's callbacks report
  // their own 0 to 1 within it.
  struct Span {
    ProgressBar* bar;
    double from;
    double to;
    const char* stage;
  };

  void Show(double fraction, const char* stage);
  // Clears the line, so what follows starts on a clean one.
  void Finish();

  // A GDALProgressFunc: `data` is a Span. Never cancels.
  static int Report(double done, const char* message, void* data);

 private:
  std::FILE* stream_;
  bool enabled_;
  // What the line shows, so that it is redrawn only when that changes.
  int shown_ = -1;
  const char* stage_ = nullptr;
};

}  // namespace importer
