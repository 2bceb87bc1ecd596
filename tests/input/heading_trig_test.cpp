// heading_trig_test.cpp -- the heading's sine and cosine: the same bits in every build, and close
// to the exact values over the whole range.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "input/heading_trig.h"

namespace {

// Bits computed by the Linux build; the Windows build runs this test under wine and must match.
struct Pinned {
  double angle;
  uint64_t sine;
  uint64_t cosine;
};

const Pinned kPinned[] = {
    {0.0, 0x0000000000000000ull, 0x3FF0000000000000ull},
    {0.3, 0x3FD2E9CD95BABA33ull, 0x3FEE921DD42F09BAull},
    {-0.5, 0xBFDEAEE8744B05F0ull, 0x3FEC1528065B7D50ull},
    {1.6, 0x3FEFFC81C7E042C5ull, 0xBF9DE67AC55F1633ull},
    {-2.5, 0xBFE326AF0DCFCAB0ull, 0xBFE9A2F7EF858B7Dull},
    {double{3.1415927f}, 0xBE7777A5CF72CEC6ull, 0xBFEFFFFFFFFFFFDEull},
    {double{-3.1415927f}, 0x3E7777A5CF72CEC6ull, 0xBFEFFFFFFFFFFFDEull},
    {double{0.7853982f}, 0x3FE6A09E6ECB41FEull, 0x3FE6A09E5E333598ull},
    {2.2, 0x3FE9DF33D9AAD708ull, 0xBFE2D5004B88AD70ull},
    {3.49, 0xBFD5D984BED2C998ull, 0xBFEE13CE27DF4B9Aull},
};

TEST(HeadingSineCosine, GivesTheSameBitsInEveryBuild) {
  for (const Pinned& p : kPinned) {
    const input::SineCosine result = input::HeadingSineCosine(p.angle);
    EXPECT_EQ(std::bit_cast<uint64_t>(result.sine), p.sine) << p.angle;
    EXPECT_EQ(std::bit_cast<uint64_t>(result.cosine), p.cosine) << p.angle;
  }
}

// Rounded to single precision, as the view and the camera keep them, they equal the C runtime's
// results on every heading of a fine sweep, quadrant limits included.
TEST(HeadingSineCosine, RoundsToTheSameFloatsAsTheRuntimeOverTheRange) {
  int mismatches = 0;
  for (int i = -200000; i <= 200000; ++i) {
    const double angle = double{static_cast<float>(i * (3.9269908 / 200000.0))};
    const input::SineCosine result = input::HeadingSineCosine(angle);
    EXPECT_NEAR(result.sine, std::sin(angle), 4e-16) << angle;
    EXPECT_NEAR(result.cosine, std::cos(angle), 4e-16) << angle;
    mismatches += static_cast<float>(result.sine) != static_cast<float>(std::sin(angle));
    mismatches += static_cast<float>(result.cosine) != static_cast<float>(std::cos(angle));
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
