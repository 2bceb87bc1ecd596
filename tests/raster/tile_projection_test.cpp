// tile_projection_test.cpp -- the view wedge, the projection of a sample and the colour of a span.
#include "render/tile_projection.h"

#include "terrain/view_constants.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "render/span_colour.h"

namespace render {
namespace {

const terrain::FrameGeometry kClassic = terrain::MakeFrameGeometry(640, 480);

TEST(TileProjection, VisibleFromFiftyAheadAndWithinTheSideLimits) {
  const double limitDepth = 64.0 * terrain::kCosHalfFov;  // on a side limit the two products cancel
  const double limitLateral = 64.0 * terrain::kSinHalfFov;
  struct Case {
    double depth;
    double lateral;
    bool visible;
  };
  const Case cases[] = {
      {50.0, 0.0, true},
      {49.99, 0.0, false},
      {-100.0, 0.0, false},
      {limitDepth, -limitLateral, true},
      {limitDepth, limitLateral, true},
      {limitDepth, -limitLateral - 1e-9, false},
      {limitDepth, limitLateral + 1e-9, false},
      {1000.0, 363.0, true},
      {1000.0, 365.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << ", " << c.lateral);
    EXPECT_EQ(IsVisible(c.depth, c.lateral, terrain::kSinHalfFov, terrain::kCosHalfFov), c.visible);
  }
}

TEST(TileProjection, ColumnAndHeightOfASample) {
  struct Case {
    float eyeHeight;
    uint32_t height;
    double depth;
    double lateral;
    int32_t column;
    int32_t top;
  };
  const Case cases[] = {
      {150, 100, 1000, 100, 815, 1184},  // row 296
      {150, 0, 100, 0, 640, -3916},      // under the bottom of the frame, not capped
      {545, 0, 50, 0, 640, -36973},      // -38333 + 4 * 340: beyond 16 bits
      {0, 255, 50, 0, 640, 1920},        // capped at the top of the frame
      {150, 150, 1000, -100, 464, 1360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " at " << c.depth << ", " << c.lateral);
    const Projection projection = MakeProjection(kClassic, input::CameraState{0, 0, c.eyeHeight, 0, 340});
    const float inv = static_cast<float>(1.0 / c.depth);
    EXPECT_EQ(projection.Column(inv, c.lateral), c.column);
    EXPECT_EQ(projection.Top(c.height, inv), c.top);
  }
}

// The two-lane form against the single-sample one: every visible lane's column, every top and
// whether the line goes on, including tops beyond 32 bits of 16.16 (one lane or both), the cap,
// the limits of the wedge and a visible sample at column 1280.
TEST(TileProjection, PairProjectsAsTwoSingleSamples) {
  const double limitDepth = 64.0 * terrain::kCosHalfFov;
  const float limitLateral = static_cast<float>(64.0 * terrain::kSinHalfFov);
  struct Case {
    float eyeHeight;
    double depth[2];
    float lateral[2];
    uint32_t words[2];
  };
  const Case cases[] = {
      {150, {1000, 1000}, {100, -100}, {0x64000000, 0x96000000}},
      {545, {50, 60}, {0, 3}, {0x00000000, 0x00123456}},    // first top beyond 32 bits
      {545, {400, 50}, {0, -3}, {0x00000000, 0x01000000}},  // second top beyond 32 bits
      {545, {50, 50.5}, {1, -1}, {0x00000000, 0x00000000}}, // both
      {0, {50, 51}, {0, 0}, {0xFF000000, 0xFE000000}},      // capped at the top of the frame
      {200, {limitDepth, limitDepth}, {-limitLateral, limitLateral}, {0x10000000, 0x20000000}},
      {200,  // on the right limit, visible, and both at column 1280 through rounding
       {2000 * double{terrain::kCosHalfFov}, 1000 * double{terrain::kCosHalfFov}},
       {static_cast<float>(2000 * double{terrain::kSinHalfFov}), static_cast<float>(1000 * double{terrain::kSinHalfFov})},
       {0x10000000, 0x20000000}},
      {200, {49.99, 5000}, {0, 1800}, {0x10000000, 0x20000000}},  // near limit; outside a side
      {200, {-100, 7000.25}, {5, -2500.5}, {0x30000000, 0x40000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth[0] << ", " << c.depth[1]);
    const Projection projection = MakeProjection(kClassic, input::CameraState{0, 0, c.eyeHeight, 0, 340});
    int32_t columns[2];
    int32_t tops[2];
    const uint32_t goesOn = projection.ProjectPair(c.depth, c.lateral, c.words, columns, tops);
    EXPECT_EQ(goesOn >> 2, 0u);
    for (int32_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      const float inv = static_cast<float>(1.0 / c.depth[k]);
      const bool visible = projection.Visible(c.depth[k], c.lateral[k]);
      if (visible) {
        EXPECT_EQ(columns[k], projection.Column(inv, c.lateral[k]));
      }
      EXPECT_EQ((goesOn >> k & 1u) != 0, visible && projection.Column(inv, c.lateral[k]) < 1280);
      EXPECT_EQ(tops[k], projection.Top(c.words[k] >> 24, inv));
    }
  }
}

TEST(SpanColourTest, WaterTintAndFog) {
  struct Case {
    const char* name;
    terrain::Sample sample;
    double depth;
    uint32_t colour;
  };
  const Case cases[] = {
      {"black water", 0x00000000, 100, 0x214A67},
      {"white water", 0x06FFFFFF, 100, 0xA1CAE7},
      {"height 7 is land", 0x07000000, 100, 0x000000},
      {"no fog below 512", 0x80123456, 511.99, 0x123456},
      {"fog 1 at 512", 0x80000000, 512, 0x000000},  // 132 * 1 >> 8 is still 0
      {"fog 128 on black", 0x80000000, 5800, 0x427D7F},
      {"fog 128 on white", 0x80FFFFFF, 5800, 0xC1FCFF},
      {"water, then fog", 0x00000000, 5800, 0x52A2B3},
      {"full fog far away", 0x80123456, 9000, 0x84FAFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SpanColour(c.sample, c.depth), c.colour);
  }
}


// Each channel of every pair of colours at every weight, against the sum worked out one channel
// at a time: a's channels are (x, y, x ^ y) and b's (y, x, 255 - x), so each channel position
// meets every pair of values. The top bytes carry other values to show that they drop out.
TEST(BlendChannelsTest, EveryChannelPairAtEveryWeight) {
  const auto expected = [](uint32_t a, uint32_t b, uint32_t wb) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const uint32_t sum = ((a >> shift) & 0xFFu) * (256 - wb) + ((b >> shift) & 0xFFu) * wb;
      result |= (sum >> 8) << shift;
    }
    return result;
  };
  int64_t mismatches = 0;
  for (uint32_t x = 0; x < 256; ++x) {
    for (uint32_t y = 0; y < 256; ++y) {
      const uint32_t a = (((x * 7) & 0xFFu) << 24) | ((x ^ y) << 16) | (y << 8) | x;
      const uint32_t b = (y << 24) | ((255 - x) << 16) | (x << 8) | y;
      for (uint32_t wb = 0; wb <= 256; ++wb) {
        if (BlendChannels(a, b, wb) != expected(a, b, wb)) {
          ADD_FAILURE_AT(__FILE__, __LINE__) << std::hex << a << " " << b << " weight " << std::dec << wb;
          if (++mismatches == 10) return;
        }
      }
    }
  }
}

// The fog weight as first written: scale the depth, square it, weigh it by 256, floor in 16.16.
int32_t SquaredScaledDepthWeight(double depth) {
  const double scaled = depth * double{terrain::kFogScale};
  return std::min(FixedFloor(256.0 * (scaled * scaled)), kFullFog);
}

// FogWeight takes a shorter product; it must round as the literal formula does at every depth a
// span can have, most of all where the floor steps: the first depth of each weight 1 to 256 (found
// by bisecting the doubles, whose bit patterns order as their values) and its neighbours.
TEST(FogWeightTest, AsTheSquaredScaledDepthAtEveryStep) {
  for (double depth = 0.0; depth < 12000.0; depth += 1.0 / 64) {
    ASSERT_EQ(FogWeight(depth), SquaredScaledDepthWeight(depth)) << depth;
  }
  for (int32_t weight = 1; weight <= kFullFog; ++weight) {
    uint64_t below = std::bit_cast<uint64_t>(0.0);
    uint64_t from = std::bit_cast<uint64_t>(12000.0);
    while (from - below > 1) {
      const uint64_t mid = below + (from - below) / 2;
      (SquaredScaledDepthWeight(std::bit_cast<double>(mid)) >= weight ? from : below) = mid;
    }
    EXPECT_EQ(SquaredScaledDepthWeight(std::bit_cast<double>(from)), weight);
    for (uint64_t bits = from - 4; bits <= from + 4; ++bits) {
      const double depth = std::bit_cast<double>(bits);
      ASSERT_EQ(FogWeight(depth), SquaredScaledDepthWeight(depth)) << std::hexfloat << depth;
    }
  }
  for (const double far : {16384.0, 1e5, 1e9}) EXPECT_EQ(FogWeight(far), kFullFog) << far;
}

}  // namespace
}  // namespace render
