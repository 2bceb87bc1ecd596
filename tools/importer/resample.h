// resample.h -- bringing a raster onto the target grid: warped when georeferenced, cut and scaled
// when not; averaging when the grid is coarser than the data.
#pragma once

#include <gdal.h>

#include <string>

#include "dataset.h"
#include "progress_bar.h"
#include "raster.h"
#include "target_grid.h"

namespace importer {

// All bands of `source` on `grid`, as `type`, in memory. Float data outside the source or
// without a value becomes NaN. For a grid without georeference, `scaleX` and `scaleY` are the
// source's pixels per pixel of the picture the grid was planned on.
Dataset ResampleOntoGrid(GDALDatasetH source, const TargetGrid& grid, GDALDataType type, ProgressSpan progress,
                         std::string& error, double scaleX = 1.0, double scaleY = 1.0);

// Every band of an in-memory dataset, interleaved per pixel; values equal to a band's no-data
// value become NaN.
Heights ReadFloatBands(GDALDatasetH dataset);
Colours ReadByteBands(GDALDatasetH dataset);

}  // namespace importer
