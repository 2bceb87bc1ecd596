// void_fill.h -- no map point is left without a height.
#pragma once

#include <string>

#include "progress_bar.h"
#include "raster.h"

namespace importer {

// Points without a value (NaN) are filled from their surroundings: by GDAL's inverse-distance
// fill, and where that does not reach (voids some hundred points wide), from coarser copies of
// the map. With `asSea` they are set to `seaLevel` instead. Fails only when no point has a value.
bool FillVoids(Heights& metres, bool asSea, float seaLevel, ProgressSpan progress, std::string& error);

}  // namespace importer
