// fixed_point.h -- the renderer's float-to-integer conversion through a 16.16 fixed-point value.
#pragma once

#include <immintrin.h>

#include <concepts>
#include <cstdint>

namespace render {

// v * 65536 rounded to the nearest integer, ties to even, then shifted right by 16 keeping the
// sign: floor(v), except that a v at most 2^-17 below an integer yields that integer. The product
// is taken in v's own precision. One conversion instruction in the default rounding mode, into 64
// bits, so results cover the whole int32 range (heights far below the eye go below -32768).
template <typename T>
  requires std::same_as<T, float> || std::same_as<T, double>
inline int32_t FixedFloor(T v) {
  const T scaled = v * T{65536};
  int64_t fixed;
  if constexpr (std::same_as<T, float>) {
    fixed = _mm_cvtss_si64(_mm_set_ss(scaled));
  } else {
    fixed = _mm_cvtsd_si64(_mm_set_sd(scaled));
  }
  return static_cast<int32_t>(fixed >> 16);
}

}  // namespace render
