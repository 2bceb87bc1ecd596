// path_playback_test.cpp -- a path flown by the ticks: on time, held at its end, wrapped round in a
// loop, and let go of for good once taken over.
#include <gtest/gtest.h>

#include <vector>

#include "app/path_playback.h"
#include "camera_path/key_frame.h"
#include "input/movement_controller.h"

namespace {

const std::vector<camera_path::KeyFrame> kPath = {{2.0, 5000.0f, 5000.0f, 0.0f, 340.0f, 0.0f},
                                                  {4.0, 5400.0f, 5000.0f, 0.0f, 300.0f, 0.0f}};

float PlacedAt(app::PathPlayback& playback, input::MovementController& controller, uint32_t tick) {
  playback.Place(controller, tick, 1024, 1024);
  return controller.camera.x;
}

TEST(PathPlaybackTest, FliesByTheTicksFromItsFirstFrameAndHoldsItsEnd) {
  input::MovementController controller;
  app::PathPlayback playback(kPath, false);
  EXPECT_EQ(PlacedAt(playback, controller, 0xFFFFFC18u), 5000.0f);  // the start, 1000 ticks before the counter wraps
  EXPECT_NEAR(PlacedAt(playback, controller, 0u), 5200.0f, 1e-3f);  // half way, across the wrap
  EXPECT_TRUE(playback.Flying());
  EXPECT_EQ(PlacedAt(playback, controller, 5000u), 5400.0f);  // long after the end: the last key frame
  EXPECT_EQ(controller.camera.horizon, 300);
  EXPECT_FALSE(playback.Flying());
  controller.camera.x = 6000.0f;  // the user's now
  EXPECT_EQ(PlacedAt(playback, controller, 6000u), 6000.0f);
}

TEST(PathPlaybackTest, ALoopStartsAgainAndATakeOverLetsGoForGood) {
  input::MovementController controller;
  app::PathPlayback playback(kPath, true);
  EXPECT_EQ(PlacedAt(playback, controller, 100u), 5000.0f);
  EXPECT_NEAR(PlacedAt(playback, controller, 100u + 2000u + 1000u), 5200.0f, 1e-3f);  // once round, half way
  EXPECT_TRUE(playback.Flying());
  playback.TakeOver();
  EXPECT_FALSE(playback.Flying());
  controller.camera.x = 6000.0f;
  EXPECT_EQ(PlacedAt(playback, controller, 100u + 4500u), 6000.0f);
}

}  // namespace
