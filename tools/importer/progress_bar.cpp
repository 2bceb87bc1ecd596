// progress_bar.cpp -- GDAL's progress, placed within its span of the bar.
#include "progress_bar.h"

namespace importer {

int ReportGdalProgress(double done, const char* /*message*/, void* data) {
  static_cast<const ProgressSpan*>(data)->Show(done);
  return 1;
}

}  // namespace importer
