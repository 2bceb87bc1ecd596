// repeated_sum.h -- a value with a step added to it many times, each sum rounded as the walk
// rounds it, without doing every addition one after the other.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace render {

// Between two powers of two every value of T (float or double) is a multiple of one spacing u, so
// while the exact sums stay between the same two powers, each addition of a step adds the step
// rounded to a multiple of u: a run of k additions adds k times that, and x's bits grow by k
// times the rounded step in units of u. Where that rounding would be a tie (it then depends on x),
// near zero and at the ends of the range there is no run.
template <typename T>
struct StepRun {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  using Bits = std::conditional_t<std::is_same_v<T, float>, uint32_t, uint64_t>;
  static constexpr int kFractionBits = std::numeric_limits<T>::digits - 1;
  static constexpr Bits kSignBit = Bits{1} << (sizeof(T) * 8 - 1);
  static constexpr Bits kFractionMask = (Bits{1} << kFractionBits) - 1;
  static constexpr int64_t kOne = int64_t{1} << kFractionBits;  // the significand of a power of two
  static constexpr Bits kLargestExponent = (~kSignBit) >> kFractionBits;

  Bits bits;            // x's
  int64_t increment;    // the rounded step in units of u, away from zero
  int64_t room = -1;    // how far the sums may go in units of u; negative for no run at all

  StepRun(T x, T step) : bits(std::bit_cast<Bits>(x)), increment(0) {
    const Bits exponent = (bits & ~kSignBit) >> kFractionBits;
    if (exponent <= kFractionBits + 1 || exponent >= kLargestExponent) return;
    const T spacing = std::bit_cast<T>(static_cast<Bits>((exponent - kFractionBits) << kFractionBits));
    const T units = ((bits & kSignBit) != 0 ? -step : step) / spacing;  // exact: a power of two
    const T rounder = static_cast<T>(1.5) * static_cast<T>(kOne);  // added and taken away, rounds to a whole
    const T whole = (units + rounder) - rounder;
    if (!(std::fabs(units) < static_cast<T>(kOne / 2)) || std::fabs(units - whole) == static_cast<T>(0.5)) return;
    increment = static_cast<int64_t>(whole);
    // Every sum of the run stays within (kOne, 2 kOne) units, so that the exact sum lies between
    // the same powers of two.
    const int64_t significand = static_cast<int64_t>(bits & kFractionMask) | kOne;
    if (increment == 0) {
      room = significand > kOne ? 0 : -1;
    } else {
      room = increment > 0 ? 2 * kOne - 1 - significand : significand - kOne - 1;
    }
  }

  // True when the first `count` additions (below 2^31) all lie in the run.
  bool Holds(int64_t count) const {
    const int64_t magnitude = increment > 0 ? increment : -increment;
    return room >= 0 && magnitude < (int64_t{1} << 31) && count * magnitude <= room;
  }

  // How many additions the run holds, up to `count`.
  int64_t Length(int64_t count) const {
    if (room < 0) return 0;
    if (increment == 0 || Holds(count)) return count;
    // The quotient of two integers below 2^53, rounded once, floors to the exact one.
    const int64_t length = static_cast<int64_t>(static_cast<double>(room) /
                                                static_cast<double>(increment > 0 ? increment : -increment));
    return length < count ? length : count;
  }

  // x after k additions of the run.
  T After(int64_t k) const { return std::bit_cast<T>(static_cast<Bits>(bits + static_cast<Bits>(k * increment))); }
};

// x with `step` added `count` times in T, each sum rounded to nearest: the same bits as the loop,
// by runs where they are long enough.
template <typename T>
T RepeatedSum(T x, T step, int32_t count) {
  constexpr int32_t kShortRun = 8;  // fewer additions are made as they stand
  while (count >= kShortRun) {
    const StepRun<T> run(x, step);
    const int64_t length = run.Length(count);
    if (length >= kShortRun) {
      x = run.After(length);
      count -= static_cast<int32_t>(length);
      continue;
    }
    for (int32_t k = 0; k < kShortRun; ++k) x += step;
    count -= kShortRun;
  }
  for (; count > 0; --count) x += step;
  return x;
}

}  // namespace render
