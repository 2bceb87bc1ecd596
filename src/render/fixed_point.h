// fixed_point.h -- the renderer's float-to-integer conversion through a 16.16 fixed-point value.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace render {

// A 16.16 value, given multiplied by 65536 in double precision, rounded to the nearest integer
// with ties to even and shifted right by 16 keeping the sign. One conversion instruction in the
// default rounding mode, into 64 bits, so results cover the whole int32 range (heights far below
// the eye go below -32768).
inline int32_t FixedFloorScaled(double scaled) {
  return static_cast<int32_t>(_mm_cvtsd_si64(_mm_set_sd(scaled)) >> 16);
}

// v * 65536 through the conversion above: floor(v), except that a v at most 2^-17 below an
// integer yields that integer. Scaling by a power of two is exact in either precision, so a float
// argument gives what a float product would; and a product that already carries the factor 65536
// in one of its constants may go to FixedFloorScaled directly, with the same result.
inline int32_t FixedFloor(double v) { return FixedFloorScaled(v * 65536.0); }

}  // namespace render
