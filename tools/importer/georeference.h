// georeference.h -- the side file that tells the viewer where a terrain lies on the globe.
#pragma once

#include <cstdint>
#include <string>

#include "height_mapping.h"
#include "import_options.h"
#include "target_grid.h"

namespace importer {

// The text of georeference.txt for a map of mapWidth x mapHeight made from the working `grid` by
// `wrap`, its heights by `scale`: the projection, the size, the ground metres of a map unit, the
// metres of the heights, and a lattice of map points with their latitudes and longitudes, fine
// enough for bilinear interpolation between them to stay within metres. With mirror, each quarter
// of the map is the same ground mirrored, and so are its points: the lattice has a line on each
// fold. Empty, with `error` saying why, when a point cannot be placed.
std::string GeoreferenceText(const TargetGrid& grid, int32_t mapWidth, int32_t mapHeight, WrapMode wrap,
                             const HeightScale& scale, double cellMetres, std::string& error);

}  // namespace importer
