// relief_colour.h -- colours by height, shaded by the sun, for a terrain without a picture of its own.
#pragma once

#include <string>

#include "raster.h"

namespace importer {

// Sea, beach, grass, forest, rock and snow by viewer height (GDAL's colour relief), times a
// hillshade lit from the sky's sun (toward -x and -y, at the generator's elevation) over the
// heights as the viewer draws them. With `wrapped` the shading at the edges sees across the
// repeat, so it has no seam there.
bool ReliefColours(const Heights& viewer, bool wrapped, Colours& colours, std::string& error);

}  // namespace importer
