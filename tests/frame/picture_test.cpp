// picture_test.cpp -- whole frames of small terrains: occlusion, no cracks between levels, no seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "headless_scene.h"
#include "synthetic_terrain.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kMargin = 8;  // page columns at the view's edges, where a line's first sample may start late

using frame_test::HeadlessScene;

uint32_t Red(uint32_t w) { return (w >> 16) & 0xFF; }
uint32_t Green(uint32_t w) { return (w >> 8) & 0xFF; }
uint32_t Blue(uint32_t w) { return w & 0xFF; }

TEST(PictureTest, ANearWallHidesTheGroundBehindItAndOnlyTheTallerPlateauShowsAboveIt) {
  HeadlessScene camera;
  // Grey ground at height 10, a green wall 300 units ahead of the camera, a red plateau 1000 ahead.
  frame_test::BuildTerrain(
      *camera.renderer, 2048, 256,
      [](int32_t x, int32_t) -> uint8_t { return x >= 1300 && x < 1320 ? 100 : (x >= 2000 ? 255 : 10); },
      [](int32_t x, int32_t) -> uint32_t { return x >= 1300 && x < 1320 ? 0x00FF00 : (x >= 2000 ? 0xFF0000 : 0x808080); });
  const uint32_t* page = camera.Shoot(6144.0f + 1000.0f, 5000.5f, 0.0f, 240);  // map x 1000
  bool redSeen = false;
  for (int32_t c = kMargin; c < kWidth - kMargin; ++c) {
    int32_t highestGreen = -1;
    int32_t lowestRed = 480;
    int32_t highestGrey = -1;
    for (int32_t r = 0; r < 480; ++r) {
      const uint32_t w = page[r * kWidth + c];
      if (Green(w) > 200 && Red(w) < 60 && Blue(w) < 60) highestGreen = std::max(highestGreen, r);
      if (Red(w) > 180 && Green(w) < 60 && Blue(w) < 60) lowestRed = std::min(lowestRed, r);
      if (Red(w) == Green(w) && Green(w) == Blue(w)) highestGrey = std::max(highestGrey, r);
    }
    ASSERT_GE(highestGreen, 0) << "column " << c;
    EXPECT_LT(highestGreen, lowestRed) << "column " << c;
    EXPECT_LT(highestGrey, highestGreen) << "column " << c;
    redSeen = redSeen || lowestRed < 480;
  }
  EXPECT_TRUE(redSeen);
}

TEST(PictureTest, TilesOfDifferentLevelsMeetWithoutCracks) {
  HeadlessScene camera;
  // A white wall one unit thick and 200 high runs across the view 1260 units ahead (the next one
  // lies 2048 further on), over tiles drawn at level 7 near the heading and level 6 toward the
  // sides; both levels sample it on one line. Its face fills rows 236 to 373 of every column. A
  // strip left open where tiles of two levels meet misses that line and shows the black ground
  // behind: a walk that starts one grid step before each line's first sample leaves such strips.
  frame_test::BuildTerrain(
      *camera.renderer, 2048, 256, [](int32_t x, int32_t) -> uint8_t { return x == 416 ? 200 : 0; },
      [](int32_t x, int32_t) -> uint32_t { return x == 416 ? 0xFFFFFF : 0x000000; });
  for (const float y : {5000.5f, 5100.3f, 5230.9f}) {
    const uint32_t* page = camera.Shoot(6560.0f - 1260.0f, y, 0.0f, 340);  // the wall at x 6560, map x 416
    for (int32_t r = 240; r <= 370; ++r) {
      for (int32_t c = kMargin; c < kWidth - kMargin; ++c) {
        const uint32_t w = page[r * kWidth + c];
        ASSERT_TRUE(Red(w) > 150 && Green(w) > 150 && Blue(w) > 150)
            << "camera y " << y << ", row " << r << ", column " << c << ": " << std::hex << w;
      }
    }
  }
}

TEST(PictureTest, TheMapRepeatsWithoutASeam) {
  // One period of the rolling terrain against a map of two by two periods: seams of the first
  // (x or y = 5376, a multiple of 768) lie inside the second, so any seam makes the frames differ.
  HeadlessScene single;
  HeadlessScene quad;
  frame_test::BuildRollingTerrain(*single.renderer, 768, 768);
  const frame_test::HeightAt height = frame_test::RollingHeight(768, 768);
  const frame_test::ColourAt colour = frame_test::RollingColour(768, 768);
  frame_test::BuildTerrain(
      *quad.renderer, 1536, 1536, [&](int32_t x, int32_t y) { return height(x % 768, y % 768); },
      [&](int32_t x, int32_t y) { return colour(x % 768, y % 768); });
  const struct {
    float x, y, heading;
  } views[] = {{5300.0f, 5100.0f, 0.1f}, {5100.0f, 5300.0f, 1.7f}, {5450.0f, 5420.0f, -2.4f}};
  for (const auto& v : views) {
    const uint32_t* a = single.Shoot(v.x, v.y, v.heading, 340);
    const uint32_t* b = quad.Shoot(v.x, v.y, v.heading, 340);
    EXPECT_TRUE(std::equal(a, a + kWidth * 480, b)) << v.x << "," << v.y << "," << v.heading;
  }
}

}  // namespace
