// height_mapping_test.cpp -- metres to viewer heights: the coast at 7, the land's own range,
// exaggeration, a land without sea, and the true scale of a 16-bit map.
#include "height_mapping.h"

#include <gtest/gtest.h>

namespace importer {
namespace {

LandStatistics Sweep(float from, float to, int32_t count, float seaLevel) {
  LandStatistics land;
  for (int32_t i = 0; i < count; ++i) land.Add(from + (to - from) * i / (count - 1), seaLevel, true);
  return land;
}

int Byte(const HeightScale& scale, float metres) { return StoredHeight(scale.ViewerHeight(metres), false); }

TEST(HeightMapping, CoastIsSevenAndTheLandFillsTheScale) {
  LandStatistics land = Sweep(-500.0f, 2000.0f, 2501, 0.0f);
  const HeightScale scale = StretchedScale(land, 0.0f, 1.0f);
  EXPECT_EQ(Byte(scale, 0.0f), 6);
  EXPECT_EQ(Byte(scale, 0.01f), 7);
  EXPECT_EQ(Byte(scale, -500.0f), 0);
  EXPECT_EQ(Byte(scale, 2000.0f), 255);
  // The percentile, not the highest point, sets the top: a spike does not flatten the land.
  EXPECT_NEAR(scale.metresPerStep, 2000.0f / 248.0f, 0.01f);
  int previous = 0;
  for (float m = -600.0f; m < 2500.0f; m += 0.5f) {
    const int byte = Byte(scale, m);
    ASSERT_GE(byte, previous) << m << " m";
    ASSERT_EQ(byte < 7, m <= 0.0f) << m << " m";
    previous = byte;
  }
}

TEST(HeightMapping, SeaLevelAndExaggerationMoveTheScale) {
  LandStatistics land = Sweep(0.0f, 1000.0f, 1001, 100.0f);
  const HeightScale raised = StretchedScale(land, 100.0f, 1.0f);
  EXPECT_LT(raised.ViewerHeight(100.0f), 7.0f);
  EXPECT_GE(raised.ViewerHeight(100.5f), 7.0f);
  const HeightScale doubled = StretchedScale(land, 100.0f, 2.0f);
  EXPECT_FLOAT_EQ(doubled.metresPerStep, raised.metresPerStep / 2.0f);
  EXPECT_EQ(Byte(doubled, 1000.0f), 255);  // clipped at the top
  EXPECT_TRUE(doubled.Clips(1000.0f));
  EXPECT_FALSE(doubled.Clips(500.0f));
}

TEST(HeightMapping, LandWithoutSeaStartsAtItsOwnLowEnd) {
  // A high plateau: 4000 to 6000 m, not squeezed into the top of 0 to 6000 m.
  LandStatistics land = Sweep(4000.0f, 6000.0f, 2001, 0.0f);
  const HeightScale scale = StretchedScale(land, 0.0f, 1.0f);
  EXPECT_NEAR(scale.base, 4010.0f, 1.0f);
  EXPECT_EQ(Byte(scale, 4000.0f), 7);
  EXPECT_EQ(Byte(scale, 6000.0f), 255);
  // At true scale the plateau's lowest point is height 7, and a height unit is a map step.
  const HeightScale tall = TrueScale(land, 0.0f, 25.0, 1.0f);
  EXPECT_EQ(tall.ViewerHeight(4000.0f), 7.0f);
  EXPECT_FLOAT_EQ(tall.ViewerHeight(6000.0f), 7.0f + 2000.0f / 25.0f);
  EXPECT_EQ(StoredHeight(tall.ViewerHeight(6000.0f), true), (7 + 80) * 32);
}

TEST(HeightMapping, TrueScaleKeepsTheSeaBelowSevenAndClipsOnlyAboveTheTop) {
  LandStatistics land = Sweep(-100.0f, 30000.0f, 3011, 0.0f);
  const HeightScale scale = TrueScale(land, 0.0f, 10.0, 1.0f);
  EXPECT_EQ(scale.base, 0.0f);  // there is sea: heights count from it
  EXPECT_LT(StoredHeight(scale.ViewerHeight(0.0f), true), 7 * 32);
  EXPECT_EQ(StoredHeight(scale.ViewerHeight(0.001f), true), 7 * 32);
  EXPECT_EQ(StoredHeight(scale.ViewerHeight(-100.0f), true), 0);  // 6 - 10 units, held at the floor
  // 2048 units of 10 m hold 20 km of relief; the rest is held at the top.
  EXPECT_FALSE(scale.Clips(20000.0f));
  EXPECT_TRUE(scale.Clips(20500.0f));
  EXPECT_EQ(StoredHeight(scale.ViewerHeight(30000.0f), true), 65535);
  EXPECT_EQ(StoredHeight(scale.ViewerHeight(1000.0f), true), (7 + 100) * 32);
}

}  // namespace
}  // namespace importer
