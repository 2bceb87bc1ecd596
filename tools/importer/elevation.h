// elevation.h -- the elevation file's heights on the target grid, one value per map point.
#pragma once

#include <gdal.h>

#include <string>

#include "progress_bar.h"
#include "raster.h"
#include "target_grid.h"

namespace importer {

// Band 1 in metres (or the file's own units), NaN where the data has no value. A picture of three
// or more bands is taken as a grey height map: its brightness is the height.
bool ReadElevation(GDALDatasetH dataset, const TargetGrid& grid, ProgressSpan progress, Heights& metres,
                   std::string& error);

}  // namespace importer
