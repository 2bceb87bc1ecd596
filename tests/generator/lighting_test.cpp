// lighting_test.cpp -- the baked light comes from the sun's side and shadows fall away from it,
// whether the map is lit whole or a band of rows at a time.
#include "generator/lighting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace generator {
namespace {

// Flat ground at height 50 with a 30 x 30 block of height 200 in the middle of a 256 x 256 map.
HeightField Block() {
  HeightField f{256, 256, std::vector<float>(256 * 256, 50.0f)};
  for (int32_t y = 113; y < 143; ++y) {
    for (int32_t x = 113; x < 143; ++x) f.elevation[static_cast<std::size_t>(y) * 256 + x] = 200.0f;
  }
  return f;
}

TEST(Lighting, FlatOpenGroundIsOneAndTheBlockShadowsAwayFromTheSun) {
  const HeightField f = Block();
  const std::vector<float> light = ComputeLight(f);
  const auto at = [&](int32_t x, int32_t y) { return light[static_cast<std::size_t>(y) * 256 + x]; };
  // Far from the block, in full sun.
  EXPECT_NEAR(at(20, 200), 1.0f, 0.01f);
  // The sun stands toward -x and -y: the shadow lies toward +x and +y, the lit side faces -x, -y.
  EXPECT_LT(at(150, 150), 0.6f);
  // Before it only the hollow at the foot of the wall darkens the ground a little.
  EXPECT_GT(at(105, 105), 0.75f);
  EXPECT_GT(at(112, 128), at(143, 128));  // the face toward the sun is brighter than the far face
}

TEST(Lighting, ShadowsWrapAroundTheMapEdge) {
  // The block at the top-right corner shadows the bottom-left corner, its neighbour on the
  // endless map.
  HeightField f{256, 256, std::vector<float>(256 * 256, 50.0f)};
  for (int32_t y = 236; y < 256; ++y) {
    for (int32_t x = 236; x < 256; ++x) f.elevation[static_cast<std::size_t>(y) * 256 + x] = 200.0f;
  }
  const std::vector<float> light = ComputeLight(f);
  EXPECT_LT(light[static_cast<std::size_t>(5) * 256 + 5], 0.6f);
}

// The light of a band depends on rows far below it (the longest shadows) and on rows across the
// wrap: bands of a map that is taller than a shadow's reach, lit one by one, give the light of the
// whole map.
TEST(Lighting, BandsLightAsTheWholeMapDoes) {
  HeightField f{256, 1024, std::vector<float>(256 * 1024, 30.0f)};
  for (int32_t y = 0; y < f.height; ++y) {
    for (int32_t x = 0; x < f.width; ++x) {
      // Ridges of every height up to 255, and sea below 7 at their feet.
      f.elevation[static_cast<std::size_t>(y) * f.width + x] =
          std::max(0.0f, 255.0f * std::sin(0.05f * x) * std::sin(0.013f * y + 0.3f * std::sin(0.02f * x)));
    }
  }
  const std::vector<float> whole = ComputeLight(f);
  for (const auto& [from, to] : {std::pair{0, 100}, std::pair{100, 700}, std::pair{700, 1024}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    const std::vector<float> band = ComputeLight(f.View(), from, to);
    ASSERT_EQ(band.size(), static_cast<std::size_t>(to - from) * f.width);
    for (std::size_t i = 0; i < band.size(); ++i) {
      // The box mean's running sums start at the band's first row: the last bits may differ.
      ASSERT_NEAR(band[i], whole[static_cast<std::size_t>(from) * f.width + i], 1e-5f) << "point " << i;
    }
  }
}

}  // namespace
}  // namespace generator
