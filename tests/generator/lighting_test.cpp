// lighting_test.cpp -- the baked light comes from the sun's side and shadows fall away from it.
#include <gtest/gtest.h>

#include "generator/lighting.h"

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

}  // namespace
}  // namespace generator
