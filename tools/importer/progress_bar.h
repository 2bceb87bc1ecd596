// progress_bar.h -- the tools' progress bar, and parts of it that GDAL's long calls advance.
#pragma once

#include "command_line/progress_bar.h"

namespace importer {

using command_line::ProgressBar;

// A part of the whole, from `from` to `to` (0 to 1), named `stage`; GDAL's callbacks report their
// own 0 to 1 within it.
struct ProgressSpan {
  ProgressBar* bar;
  double from;
  double to;
  const char* stage;

  void Show(double done) const { bar->Show(from + (to - from) * done, stage); }
};

// A GDALProgressFunc: `data` is a ProgressSpan. Never cancels.
int ReportGdalProgress(double done, const char* message, void* data);

}  // namespace importer
