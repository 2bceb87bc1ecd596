// colour_picture.h -- a picture given with --colour, laid onto the terrain's grid.
#pragma once

#include <gdal.h>

#include <filesystem>
#include <string>

#include "progress_bar.h"
#include "raster.h"
#include "target_grid.h"

namespace importer {

// A georeferenced picture is warped by its georeference. One without is taken to cover exactly
// what the elevation file covers. Grey pictures become grey colours, palettes are expanded, an
// alpha band is dropped. On failure `error` names the file and says why.
bool ReadColourPicture(const std::filesystem::path& path, GDALDatasetH elevation, const TargetGrid& grid,
                       ProgressSpan progress, Colours& colours, std::string& error);

}  // namespace importer
