// resample.h -- bringing rows of rasters onto the target grid: warped when georeferenced, cut and
// scaled when not; averaging when the grid is coarser than the data.
#pragma once

#include <gdal.h>

#include <string>
#include <vector>

#include "dataset.h"
#include "raster.h"
#include "target_grid.h"

namespace importer {

// The rows [first, first + count) of `grid`, from all bands of `sources` (mosaicked, the later
// winning where they overlap), as `type`, in memory. Float data outside the sources or without a
// value becomes NaN. Pieces of the grid made this way meet without a seam. For a grid without
// georeference (one source), `scaleX` and `scaleY` are the source's pixels per pixel of the
// picture the grid was planned on.
Dataset ResampleRows(const std::vector<GDALDatasetH>& sources, const TargetGrid& grid, int32_t first, int32_t count,
                     GDALDataType type, std::string& error, double scaleX = 1.0, double scaleY = 1.0);

// Every band of an in-memory dataset, interleaved per pixel; values equal to a band's no-data
// value become NaN.
Heights ReadFloatBands(GDALDatasetH dataset);
Colours ReadByteBands(GDALDatasetH dataset);

}  // namespace importer
