// repeated_sum.h -- a value with a step added to it many times, each sum rounded as the walk
// rounds it, without doing every addition.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace render {

// x with `step` added `count` times in T (float or double), each sum rounded to nearest: the same
// bits as the loop. Between two powers of two every value of T is a multiple of one spacing u, so
// while the exact sums stay between the same two powers, each addition adds `step` rounded to a
// multiple of u: a run of additions is one multiplication. Where that rounding would be a tie
// (it then depends on x), near zero and at the ends of the range the additions are made one by one.
template <typename T>
T RepeatedSum(T x, T step, int32_t count) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  using Bits = std::conditional_t<std::is_same_v<T, float>, uint32_t, uint64_t>;
  constexpr int kFractionBits = std::numeric_limits<T>::digits - 1;
  constexpr Bits kSignBit = Bits{1} << (sizeof(T) * 8 - 1);
  constexpr Bits kFractionMask = (Bits{1} << kFractionBits) - 1;
  constexpr int64_t kOne = int64_t{1} << kFractionBits;  // the significand of a power of two
  constexpr Bits kLargestExponent = (~kSignBit) >> kFractionBits;
  const T kRounder = static_cast<T>(1.5) * static_cast<T>(kOne);  // added and taken away, rounds to a whole
  constexpr int32_t kShortRun = 8;  // fewer additions are made as they stand

  while (count >= kShortRun) {
    const Bits bits = std::bit_cast<Bits>(x);
    const Bits exponent = (bits & ~kSignBit) >> kFractionBits;
    int64_t run = 0;
    if (exponent > kFractionBits + 1 && exponent < kLargestExponent) {
      const T spacing = std::bit_cast<T>(static_cast<Bits>((exponent - kFractionBits) << kFractionBits));
      const T units = ((bits & kSignBit) != 0 ? -step : step) / spacing;  // exact: a power of two
      const T whole = (units + kRounder) - kRounder;
      // Every sum of the run stays within (kOne, 2 kOne) units of the spacing, so that the exact
      // sum lies between the same powers of two; a tie allows no run.
      if (std::fabs(units) < static_cast<T>(kOne / 2) && std::fabs(units - whole) != static_cast<T>(0.5)) {
        const int64_t increment = static_cast<int64_t>(whole);
        const int64_t significand = static_cast<int64_t>(bits & kFractionMask) | kOne;
        if (increment == 0) {
          run = significand > kOne ? count : 0;
        } else {
          const int64_t room = increment > 0 ? 2 * kOne - 1 - significand : significand - kOne - 1;
          // The quotient of two integers below 2^53, rounded once, floors to the exact one.
          run = static_cast<int64_t>(static_cast<double>(room) / static_cast<double>(increment > 0 ? increment : -increment));
          run = run < count ? run : count;
        }
        if (run >= kShortRun) {
          const int64_t end = significand + run * increment;
          x = std::bit_cast<T>(static_cast<Bits>((bits & ~kFractionMask) | static_cast<Bits>(end - kOne)));
          count -= static_cast<int32_t>(run);
          continue;
        }
      }
    }
    for (int32_t k = 0; k < kShortRun; ++k) x += step;
    count -= kShortRun;
  }
  for (; count > 0; --count) x += step;
  return x;
}

}  // namespace render
