// height_mapping_test.cpp -- metres to viewer heights: the coast at 7, the land's own range,
// exaggeration, and a land without sea.
#include "height_mapping.h"

#include <gtest/gtest.h>

namespace importer {
namespace {

Heights Sweep(float from, float to, int32_t count) {
  Heights h(count, 1, 1);
  for (int32_t i = 0; i < count; ++i) h.values[i] = from + (to - from) * i / (count - 1);
  return h;
}

TEST(HeightMapping, CoastIsSevenAndTheLandFillsTheScale) {
  const Heights metres = Sweep(-500.0f, 2000.0f, 2501);
  const HeightScale scale = ChooseHeightScale(metres, 0.0f, 1.0f);
  EXPECT_EQ(HeightByte(scale.ViewerHeight(0.0f)), 6);
  EXPECT_EQ(HeightByte(scale.ViewerHeight(0.01f)), 7);
  EXPECT_EQ(HeightByte(scale.ViewerHeight(-500.0f)), 0);
  EXPECT_EQ(HeightByte(scale.ViewerHeight(2000.0f)), 255);
  // The percentile, not the highest point, sets the top: a spike does not flatten the land.
  EXPECT_NEAR(scale.metresPerStep, 2000.0f / 248.0f, 0.01f);
  int previous = 0;
  for (float m = -600.0f; m < 2500.0f; m += 0.5f) {
    const int byte = HeightByte(scale.ViewerHeight(m));
    ASSERT_GE(byte, previous) << m << " m";
    ASSERT_EQ(byte < 7, m <= 0.0f) << m << " m";
    previous = byte;
  }
}

TEST(HeightMapping, SeaLevelAndExaggerationMoveTheScale) {
  const Heights metres = Sweep(0.0f, 1000.0f, 1001);
  const HeightScale raised = ChooseHeightScale(metres, 100.0f, 1.0f);
  EXPECT_LT(raised.ViewerHeight(100.0f), 7.0f);
  EXPECT_GE(raised.ViewerHeight(100.5f), 7.0f);
  const HeightScale doubled = ChooseHeightScale(metres, 100.0f, 2.0f);
  EXPECT_FLOAT_EQ(doubled.metresPerStep, raised.metresPerStep / 2.0f);
  EXPECT_EQ(HeightByte(doubled.ViewerHeight(1000.0f)), 255);  // clipped at the top
}

TEST(HeightMapping, LandWithoutSeaStartsAtItsOwnLowEnd) {
  // A high plateau: 4000 to 6000 m, not squeezed into the top of 0 to 6000 m.
  const Heights metres = Sweep(4000.0f, 6000.0f, 2001);
  const HeightScale scale = ChooseHeightScale(metres, 0.0f, 1.0f);
  EXPECT_NEAR(scale.base, 4010.0f, 1.0f);
  EXPECT_EQ(HeightByte(scale.ViewerHeight(4000.0f)), 7);
  EXPECT_EQ(HeightByte(scale.ViewerHeight(6000.0f)), 255);
}

}  // namespace
}  // namespace importer
