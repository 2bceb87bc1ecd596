// relief_colour.h -- colours by height, shaded by the sun, for a terrain without a picture of its own.
#pragma once

#include <string>

#include "raster.h"

namespace importer {

// Colours of some rows of the map: sea, beach, grass, forest, rock and snow by `tableHeights`
// (GDAL's colour relief over heights on the 0 to 255 scale of the 8-bit stretch, one per point of
// the rows), times a hillshade lit from the sky's sun (toward -x and -y, at the generator's
// elevation) over `shading`, the viewer heights of the same rows and of one more row above and
// below them, as the viewer draws them. With `wrapped` the shading at the left and right edges
// sees across the repeat, so it has no seam there.
bool ReliefColours(const Heights& shading, const Heights& tableHeights, bool wrapped, Colours& colours,
                   std::string& error);

}  // namespace importer
