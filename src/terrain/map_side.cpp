// map_side.cpp -- the size rule every map picture follows.
#include "terrain/map_side.h"

#include "terrain/tile_pyramid.h"

namespace terrain {

std::string CheckMapSide(const char* side, int64_t value, int32_t required, const char* sizeSource) {
  // Equality is the whole test for a required side; the rules below are not applied to it.
  if (required != 0) {
    if (value == required) return "";
    return std::string(side) + " " + std::to_string(value) + ", expected " + std::to_string(required) + " as in " +
           sizeSource;
  }
  // Needs its own test, because 0 % kTileSize is 0 and would pass as a multiple.
  if (value == 0) return std::string(side) + " is 0";
  if (value % kTileSize != 0) return std::string(side) + " " + std::to_string(value) + " is not a multiple of 256";
  // 65536 is 256 x 256, so only this test refuses it.
  if (value > kMaxMapSide) {
    return std::string(side) + " " + std::to_string(value) + " is more than " + std::to_string(kMaxMapSide);
  }
  return "";
}

}  // namespace terrain
