// elevation.cpp -- resampled bands, reduced to one height per map point.
#include "elevation.h"

#include "resample.h"

namespace importer {

bool ReadElevation(GDALDatasetH dataset, const TargetGrid& grid, ProgressSpan progress, Heights& metres,
                   std::string& error) {
  const Dataset onGrid = ResampleOntoGrid(dataset, grid, GDT_Float32, progress, error);
  if (!onGrid) return false;
  const Heights bands = ReadFloatBands(onGrid.get());
  if (bands.values.empty()) {
    error = GdalReason("cannot read the resampled heights");
    return false;
  }
  metres = Heights(bands.width, bands.height, 1);
  for (std::size_t i = 0; i < metres.values.size(); ++i) {
    const float* pixel = bands.values.data() + i * bands.channels;
    // Rec. 601 weights, as a grey conversion of the picture would use.
    metres.values[i] = bands.channels >= 3 ? 0.299f * pixel[0] + 0.587f * pixel[1] + 0.114f * pixel[2] : pixel[0];
  }
  return true;
}

}  // namespace importer
