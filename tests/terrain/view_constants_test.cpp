// view_constants_test.cpp -- the shared angles and scales hold the decimals of their derivation.
#include "terrain/view_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace terrain {
namespace {

// Compares each shared constant with its expected decimals, printed to eight significant digits,
// and with a value derived afresh in double and rounded to float. The exact comparison adds to the
// printed one, since neighbouring floats can share eight digits.
std::string EightDigits(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.8g", double{v});
  return text;
}

struct ConstantCase {
  const char* name;
  float value;
  const char* decimal;
  float derived;  // the derivation, in double and rounded once
};

TEST(ViewConstants, HoldTheExactDecimalsOfTheirDerivation) {
  // Pi is rounded to float before use, and so is the half angle below; deriving from unrounded
  // values could change the last bit and fail the exact comparison.
  const double pi = static_cast<float>(std::numbers::pi);
  const double halfFov = static_cast<float>(pi * double{1.0f / 9.0f});
  const ConstantCase cases[] = {
      {"kPi", kPi, "3.1415927", static_cast<float>(std::numbers::pi)},
      {"kInitialHeading", kInitialHeading, "-3.1415927", static_cast<float>(-pi)},
      {"kHalfFov", kHalfFov, "0.34906587", static_cast<float>(halfFov)},
      {"kProjScale", kProjScale, "2.7474773", static_cast<float>(1.0 / std::tan(halfFov))},
      {"kSinHalfFov", kSinHalfFov, "0.34202015", static_cast<float>(std::sin(halfFov))},
      {"kCosHalfFov", kCosHalfFov, "0.93969262", static_cast<float>(std::cos(halfFov))},
      {"kSunHeading", kSunHeading, "-2.3561945", static_cast<float>(pi * -0.75)},
      {"kFogScale", kFogScale, "0.00012207031", 0.0001220703125f},
  };
  for (const ConstantCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EightDigits(c.value), c.decimal);
    EXPECT_EQ(c.value, c.derived);
  }
}

TEST(ViewConstants, HalfFieldOfViewIsTwentyDegreesToSinglePrecision) {
  // The direct conversion of 20 degrees rounds differently from the route above, so this allows a
  // few units in the last place.
  EXPECT_FLOAT_EQ(kHalfFov, static_cast<float>(20.0 * std::numbers::pi / 180.0));
}

}  // namespace
}  // namespace terrain
