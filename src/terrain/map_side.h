// map_side.h -- the size rule every map picture follows, whatever its file format.
#pragma once

#include <cstdint>
#include <string>

namespace terrain {

// "" when `value` is a side the map takes: `required` when that is given (non-zero), else any
// positive multiple of 256 up to 65280. Otherwise what is wrong, as "width 300 is not a multiple
// of 256" or "height 257, expected 256 as in height.tga"; `side` names the side, `sizeSource`
// the file the required size comes from.
std::string CheckMapSide(const char* side, int64_t value, int32_t required, const char* sizeSource);

}  // namespace terrain
