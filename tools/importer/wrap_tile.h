// wrap_tile.h -- making the tile's edges meet, since the viewer repeats the map in both directions.
#pragma once

#include <cstdint>

#include "import_options.h"
#include "raster.h"

namespace importer {

// The side of ground read for an output side: blend reads a border band more and folds it onto
// the opposite edge, mirror reads half and mirrors it.
int32_t WorkingSide(int32_t outputSide, WrapMode wrap);

// The output side, a multiple of 256 from 256 to kMaxDefaultSide, whose working side is nearest to
// `dataSide` pixels of the data's own resolution.
int32_t DefaultOutputSide(double dataSide, WrapMode wrap);

// From a working tile of WorkingSide(w) x WorkingSide(h) to w x h.
//   blend: the last band of columns (then rows) is cross-faded over the first, so the map's last
//          column continues into its first exactly as neighbouring columns of the data do;
//   mirror: the tile, then its mirror images across x, y and both;
//   none: the tile as it is.
template <typename T>
Raster<T> WrapTile(const Raster<T>& working, int32_t width, int32_t height, WrapMode wrap);

}  // namespace importer
