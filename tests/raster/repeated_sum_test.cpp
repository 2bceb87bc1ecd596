// repeated_sum_test.cpp -- RepeatedSum gives the bits of the addition loop: across zero, powers
// of two and ties, in float and double.
#include "render/repeated_sum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>

namespace render {
namespace {

template <typename T>
T Loop(T x, T step, int32_t count) {
  for (int32_t k = 0; k < count; ++k) x += step;
  return x;
}

template <typename T>
void ExpectSameAsLoop(T x, T step, int32_t count) {
  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  SCOPED_TRACE(testing::Message() << std::hexfloat << "x " << x << " step " << step << " count " << count);
  EXPECT_EQ(std::bit_cast<Bits>(RepeatedSum(x, step, count)), std::bit_cast<Bits>(Loop(x, step, count)));
}

template <typename T>
void ExpectEdgeCases() {
  const T u = std::ldexp(T{1}, -std::numeric_limits<T>::digits + 1);  // the spacing just above 1
  struct Case {
    T x;
    T step;
    int32_t count;
  };
  const Case cases[] = {
      {T{1}, u / 2, 50},                    // a tie on every sum: to even, so 1 stays 1
      {T{1} + u, u / 2, 50},                // a tie: to even, upward every time
      {T{1}, T{1.5} * u, 50},               // ties of one and a half spacings
      {T{1}, u / 4, 1000},                  // too small to move 1 up; below 1 it would
      {T{1}, -u / 4, 1000},                 // ... and it does, as the spacing halves
      {T{2} - u, u, 20},                    // onto the next power of two and past it
      {T{2} + 2 * u, -u, 20},               // down through a power of two
      {T{-700.3}, T{0.37}, 4000},           // across zero, through every power of two near it
      {T{700.3}, T{-0.37}, 4000},
      {T{-5000.7}, T{16.25}, 700},
      {T{0}, T{0.1}, 300},                  // from zero
      {T{123.456}, T{0}, 100},              // no step
      {T{1e30}, T{1}, 100},                 // far below one spacing
      {T{3.0}, T{1e-30}, 100},
      {T{8191.9}, T{0.0001}, 100000},       // many sums in one stretch
      {T{50.5}, T{0.25}, 3},                // short runs are plain additions
  };
  for (const Case& c : cases) ExpectSameAsLoop(c.x, c.step, c.count);
}

TEST(RepeatedSum, SameBitsAsTheLoopAtZeroPowersOfTwoAndTies) {
  ExpectEdgeCases<float>();
  ExpectEdgeCases<double>();
}

// The walk's own ranges: laterals and depths of a few thousand units, steps from a
// hundredth of a unit to a tile's width, runs up to a tile's samples; some steps exactly
// representable in few bits, as the grid's are.
template <typename T>
void ExpectRandomWalks(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> start(-6000.0, 6000.0);
  std::uniform_real_distribution<double> logStep(-7.0, 7.0);
  std::uniform_int_distribution<int32_t> count(0, 300);
  for (int32_t i = 0; i < 20000; ++i) {
    T x = static_cast<T>(start(random));
    T step = static_cast<T>(std::exp2(logStep(random)) * (i % 2 == 0 ? 1.0 : -1.0));
    if (i % 3 == 0) step = std::ldexp(std::round(std::ldexp(step, 8)), -8);  // a few bits only
    if (i % 5 == 0) x = std::ldexp(std::round(std::ldexp(x, 4)), -4);
    ExpectSameAsLoop(x, step, count(random));
    if (testing::Test::HasFailure()) return;
  }
}

TEST(RepeatedSum, SameBitsAsTheLoopOnRandomWalks) {
  ExpectRandomWalks<float>(1);
  ExpectRandomWalks<double>(2);
}

}  // namespace
}  // namespace render
