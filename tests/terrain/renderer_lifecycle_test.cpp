// renderer_lifecycle_test.cpp -- the renderer starts empty and is destroyed soundly at any stage.
#include <gtest/gtest.h>

#include <vector>

#include "terrain/terrain_renderer.h"

namespace terrain {
namespace {

// Checks the renderer's state at both ends of its life. A fresh instance must hold null pointers,
// zero sizes and an empty tile set, and destruction must work after a refused allocation as well
// as after a complete load. The accessor must return the same object on repeated calls.
TEST(RendererLifecycle, StartsWithNoTerrainAndNoKeysHeld) {
  TerrainRenderer r;
  EXPECT_TRUE(r.tileSet.empty());
  EXPECT_EQ(r.quadrant, 0);
  EXPECT_EQ(r.mapWidth, 0);
  EXPECT_EQ(r.mapHeight, 0);
  EXPECT_EQ(r.display, nullptr);
  EXPECT_EQ(r.sampleStore, nullptr);
  EXPECT_EQ(r.frame, nullptr);
  for (const auto& table : r.levels) EXPECT_EQ(table, nullptr);
  for (bool down : r.keyDown) EXPECT_FALSE(down);
  EXPECT_EQ(r.camera.x, 0.0f);
  EXPECT_EQ(r.camera.heading, 0.0f);
  EXPECT_EQ(r.camera.horizon, 0);
  EXPECT_NE(r.tickCount, nullptr);
}

TEST(RendererLifecycle, IsDestroyedSoundlyAfterARefusedAndAFullPyramid) {
  {
    TerrainRenderer refused;
    refused.mapWidth = 300;  // not a whole number of tiles
    refused.mapHeight = 256;
    EXPECT_FALSE(refused.AllocatePyramid());
  }
  // Nothing is asserted about this one after loading: the check is that its destructor runs at the
  // end of the test with grids, derived levels and a tile set entry all present.
  TerrainRenderer full;
  full.mapWidth = 512;
  full.mapHeight = 256;
  ASSERT_TRUE(full.AllocatePyramid());
  const std::vector<uint8_t> heights(512, 7), colours(3 * 512, 9);
  for (int32_t y = 0; y < 256; ++y) full.StoreHeightRow(y, heights.data());
  for (int32_t y = 0; y < 256; ++y) full.StoreAlbedoRow(y, colours.data());
  full.DeriveCoarseLevels();
  full.tileSet.insert({1.0f, 0, 0});
}

TEST(RendererLifecycle, TheAccessorYieldsOneRenderer) {
  EXPECT_EQ(&GetTerrainRenderer(), &GetTerrainRenderer());
}

}  // namespace
}  // namespace terrain
