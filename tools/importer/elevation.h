// elevation.h -- rows of the elevation data on the target grid, one value per map point.
#pragma once

#include <gdal.h>

#include <string>
#include <vector>

#include "target_grid.h"

namespace importer {

// The rows [first, first + count) of `grid` from `sources`: band 1 in metres (or the file's own
// units), NaN where the data has no value or there is no data. A picture of three or more bands
// is taken as a grey height map: its brightness is the height.
bool ReadElevationRows(const std::vector<GDALDatasetH>& sources, const TargetGrid& grid, int32_t first, int32_t count,
                       std::vector<float>& metres, std::string& error);

}  // namespace importer
