// elevation.cpp -- resampled bands, reduced to one height per map point.
#include "elevation.h"

#include "resample.h"

namespace importer {

bool ReadElevationRows(const std::vector<GDALDatasetH>& sources, const TargetGrid& grid, int32_t first, int32_t count,
                       std::vector<float>& metres, std::string& error) {
  const Dataset onGrid = ResampleRows(sources, grid, first, count, GDT_Float32, error);
  if (!onGrid) return false;
  const Heights bands = ReadFloatBands(onGrid.get());
  if (bands.values.empty()) {
    error = GdalReason("cannot read the resampled heights");
    return false;
  }
  metres.resize(static_cast<std::size_t>(bands.width) * bands.height);
  for (std::size_t i = 0; i < metres.size(); ++i) {
    const float* pixel = bands.values.data() + i * bands.channels;
    // Rec. 601 weights, as a grey conversion of the picture would use.
    metres[i] = bands.channels >= 3 ? 0.299f * pixel[0] + 0.587f * pixel[1] + 0.114f * pixel[2] : pixel[0];
  }
  return true;
}

}  // namespace importer
