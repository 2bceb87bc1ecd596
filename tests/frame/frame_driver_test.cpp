// frame_driver_test.cpp -- level choice, whole-tile culling, the resolve and the frame's results.
#include "render/frame_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>

#include "render/resolve.h"
#include "render/view_setup.h"
#include "synthetic_terrain.h"
#include "display/memory_display.h"

namespace {

using render::IsTileCulled;
using render::LevelForDistance;
using render::RenderFrame;
using render::ResolveFrame;
using terrain::TerrainRenderer;

constexpr std::size_t kPageWords = 640 * 480;

bool LockIsFree(display::Display& d) {
  // Asked from another thread: the lock is recursive, so this thread would always get it.
  return std::async(std::launch::async, [&d] {
           if (!d.lock.try_lock()) return false;
           d.lock.unlock();
           return true;
         }).get();
}

bool PageIs(const uint32_t* page, uint32_t word) {
  return std::all_of(page, page + kPageWords, [word](uint32_t w) { return w == word; });
}

TEST(LevelForDistanceTest, FallsByOneEachTimeTheDistanceDoubles) {
  const struct {
    float d;
    int32_t level;
  } cases[] = {
      {0.0f, 8},     {50.0f, 8},     {640.0f, 8},      {640.01f, 7},  {1280.0f, 7}, {1280.01f, 6},
      {2560.0f, 6},  {5120.0f, 5},   {5120.01f, 4},    {10240.0f, 4}, {20480.0f, 3}, {40960.0f, 2},
      {40960.01f, 1}, {50000.0f, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelForDistance(c.d, 1280.0), c.level) << c.d;
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_test::BuildFlatTerrain(*renderer, 0, 0x808080);
    renderer->tickCount = [] { return 0u; };
    renderer->display = &pages.Get();
    renderer->camera = {5000.5f, 5000.5f, 0.0f, 0.0f, 340};
  }

  display::MemoryDisplay pages;  // outlives the renderer that points at it
  std::unique_ptr<TerrainRenderer> renderer = std::make_unique<TerrainRenderer>();
};

TEST_F(FrameTest, CullsATileOnlyWhenItLiesWhollyOutsideOnePlane) {
  renderer->view = renderer->camera;
  render::SetupView(*renderer);
  const struct {
    float x0, y0, x1, y1;
    bool culled;
  } cases[] = {
      {-300, -128, -44, 128, true},   // behind the near plane
      {100, -128, 356, 128, false},   // straight ahead
      {-206, -128, 50, 128, true},    // touches the near plane with one edge only
      {100, 300, 356, 556, true},     // beyond the right side (+y is drawn in the last column)
      {100, -556, 356, -300, true},   // beyond the left side
      {40, -10, 60, 10, false},       // straddles the near plane inside the wedge
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTileCulled(*renderer, c.x0, c.y0, c.x1, c.y1), c.culled) << c.x0 << "," << c.y0;
  }
}

TEST_F(FrameTest, ATileBehindAndBesideTheCameraStraddlingTwoPlanesPasses) {
  renderer->camera.heading = 0.6f;  // tiles stay axis-aligned, the wedge does not
  renderer->view = renderer->camera;
  render::SetupView(*renderer);
  // Mostly behind the camera and wholly outside the wedge, yet each plane has a corner inside it.
  EXPECT_FALSE(IsTileCulled(*renderer, -300.0f, -100.0f, -44.0f, 156.0f));
}

TEST_F(FrameTest, ResolveAveragesPairsAndDropsTheHighByte) {
  uint32_t* frame = renderer->frame.get();
  frame[0] = 0x00FF0001;
  frame[1] = 0x00010003;
  frame[2] = 0xFF000000;
  frame[3] = 0xFF000000;
  frame[5 * 1280 + 22] = 0x00FFFFFF;  // row 5, columns 22 and 23 -> page row 5, column 11
  frame[5 * 1280 + 23] = 0xFF000000;
  ASSERT_TRUE(ResolveFrame(*renderer));
  const uint32_t* page = pages.Get().page0;
  EXPECT_EQ(page[0], 0x00800002u);
  EXPECT_EQ(page[1], 0x00000000u);
  EXPECT_EQ(page[5 * 640 + 11], 0x007F7F7Fu);
}

// Every pair of channel values in every channel, at every place in a row, against the mean worked
// out one channel at a time: pair p holds x = p & 255 and y = (p >> 8) & 255 as (x, y, x ^ y) and
// (y, x, 255 - x), with other high bytes in each word. On the classic page and on one whose width
// leaves words past the last group of four.
TEST_F(FrameTest, ResolveGivesEachChannelsMeanRoundedDown) {
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{7, 5}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    display::MemoryDisplay sized(width, height);
    renderer->display = &sized.Get();
    ASSERT_TRUE(renderer->SetFrameSize(width, height));
    uint32_t* frame = renderer->frame.get();
    const int32_t pairs = width * height;
    for (int32_t p = 0; p < pairs; ++p) {
      const uint32_t x = p & 0xFF;
      const uint32_t y = (p >> 8) & 0xFF;
      frame[2 * p] = (static_cast<uint32_t>(p >> 16) << 24) | ((x ^ y) << 16) | (y << 8) | x;
      frame[2 * p + 1] = ((x * 7 & 0xFF) << 24) | ((255 - x) << 16) | (x << 8) | y;
    }
    ASSERT_TRUE(ResolveFrame(*renderer));
    const uint32_t* page = sized.Get().page0;
    int32_t mismatches = 0;
    for (int32_t p = 0; p < pairs && mismatches < 10; ++p) {
      uint32_t expected = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        expected |= ((((frame[2 * p] >> shift) & 0xFF) + ((frame[2 * p + 1] >> shift) & 0xFF)) >> 1) << shift;
      }
      if (page[p] != expected) {
        ADD_FAILURE() << "pair " << p << ": " << std::hex << page[p] << " instead of " << expected;
        ++mismatches;
      }
    }
  }
  renderer->display = &pages.Get();
}

TEST_F(FrameTest, FramesAlternateBetweenThePagesStartingWithPage0) {
  display::Display& d = pages.Get();
  ASSERT_TRUE(RenderFrame(*renderer));
  EXPECT_FALSE(PageIs(d.page0, 0));     // the first frame went into page0
  EXPECT_TRUE(PageIs(d.page1, 0xFFFFFFFF));  // page1 is still the white loading page
  d.Flip();
  std::fill(d.page0, d.page0 + kPageWords, 0x12345678u);
  ASSERT_TRUE(RenderFrame(*renderer));
  EXPECT_FALSE(PageIs(d.page1, 0xFFFFFFFF));
  EXPECT_TRUE(PageIs(d.page0, 0x12345678u));
  d.Flip();
  ASSERT_TRUE(RenderFrame(*renderer));
  EXPECT_FALSE(PageIs(d.page0, 0x12345678u));
  EXPECT_TRUE(LockIsFree(d));
}

TEST_F(FrameTest, FalseResultsChangeNoPageAndLeaveTheLockFree) {
  display::Display& d = pages.Get();
  d.alive = false;  // the window was destroyed during the frame
  EXPECT_FALSE(RenderFrame(*renderer));
  EXPECT_TRUE(PageIs(d.page0, 0));
  EXPECT_TRUE(LockIsFree(d));

  d.alive = true;
  uint32_t* page0 = d.page0;
  d.page0 = nullptr;  // the page not on screen does not exist
  EXPECT_FALSE(RenderFrame(*renderer));
  EXPECT_TRUE(PageIs(page0, 0));
  EXPECT_TRUE(LockIsFree(d));
  d.page0 = page0;

  renderer->display = nullptr;
  EXPECT_FALSE(RenderFrame(*renderer));
  EXPECT_TRUE(PageIs(page0, 0));
}

TEST(FrameWithoutTerrainTest, IsRefusedRatherThanReadingEmptyTables) {
  display::MemoryDisplay pages;
  auto renderer = std::make_unique<TerrainRenderer>();
  renderer->display = &pages.Get();
  EXPECT_FALSE(RenderFrame(*renderer));
  EXPECT_TRUE(PageIs(pages.Get().page0, 0));
}

}  // namespace
