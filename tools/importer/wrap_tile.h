// wrap_tile.h -- making the tile's edges meet, since the viewer repeats the map in both directions.
#pragma once

#include <cstdint>

#include "import_options.h"

namespace importer {

// The side of ground read for an output side: blend reads a border band more and folds it onto
// the opposite edge, mirror reads half and mirrors it.
int32_t WorkingSide(int32_t outputSide, WrapMode wrap);

// The output side, a multiple of 256 from 256 to kMaxDefaultSide, whose working side is nearest to
// `dataSide` pixels of the data's own resolution.
int32_t DefaultOutputSide(double dataSide, WrapMode wrap);

// Where the output's line (a column, or a row counted from the top) `line` of `side` comes from:
// the working line `own`, faded in with `weight` over the working line `far` (weight 1: `own`
// alone).
//   blend: the lines of the first band fade from the working lines `side` further on (weight 0 at
//          line 0, so the output's first line continues its last one as neighbouring lines of the
//          data do) to their own;
//   mirror: the first half is the working tile, the second half its mirror image;
//   none: the tile as it is.
struct LineSource {
  int32_t own = 0;
  int32_t far = 0;
  float weight = 1.0f;
};
LineSource SourceOfLine(int32_t line, int32_t side, WrapMode wrap);

// One output line of `side` values (`channels` interleaved) from a working line, by SourceOfLine.
template <typename T>
void WrapLine(const T* working, int32_t side, int32_t channels, WrapMode wrap, T* out);

// own * weight + far * (1 - weight), rounded for whole numbers.
template <typename T>
void MixLines(const T* own, const T* far, float weight, int32_t count, T* out);

}  // namespace importer
