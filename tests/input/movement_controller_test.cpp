// movement_controller_test.cpp -- held keys, their rates, the clamps and wraps, driven by exact ticks.
#include "input/movement_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "controller_fixture.h"
#include "input/angles.h"

namespace input {
namespace {

// Drives the fixture's controller with exact ticks and checks where the camera ends up. A press
// stamps its key, a frame applies the time since that stamp and stamps the key again, and a
// release applies what is left, so distance depends on held time and not on frame count. Expected
// values start from x and y 5000, heading 0 and horizon 340 unless a case sets its own pose. The
// camera and key tables persist between steps of a test, so loops reset them or overwrite the
// pose. The last test runs key events and frames on two threads.
TEST_F(Controller, HoldingUpForASecondMovesTwoHundredHoweverFramesSplitIt) {
  // With no frames the release applies the whole 1000 ms; with a frame at 1000 it has 0 ms left to
  // add. Either way 1000 ms at 200 units per second gives 5200.
  const std::vector<std::vector<uint32_t>> frameTicks = {
      {}, {500}, {1, 999}, {100, 200, 300, 400, 500, 600, 700, 800, 900}, {250, 250, 750}, {1000},
  };
  for (const auto& frames : frameTicks) {
    SCOPED_TRACE(testing::Message() << frames.size() << " frames");
    // gtest runs SetUp once per test, not per loop pass; without this call the second split would
    // start from 5200.
    SetUp();
    Press(MoveForward, 0);
    for (uint32_t tick : frames) Frame(tick);
    Release(MoveForward, 1000);
    EXPECT_NEAR(c.camera.x, 5200.0f, 1e-3);
    EXPECT_EQ(c.camera.y, 5000.0f);
  }
}

TEST_F(Controller, MovesFollowTheHeading) {
  // Heading 0 points along +x and pi/2 along +y. Backward at -pi/2 negates a step of -200 in y,
  // which gives 5200.
  const struct {
    CameraAction action;
    float heading;
    float x, y;
  } cases[] = {
      {MoveBackward, 0.0f, 4800.0f, 5000.0f},
      {MoveForward, kPi / 2, 5000.0f, 5200.0f},
      {MoveBackward, -kPi / 2, 5000.0f, 5200.0f},
      {MoveForward, kPi, 4800.0f, 5000.0f},
  };
  for (const auto& m : cases) {
    SCOPED_TRACE(testing::Message() << "action " << m.action << " heading " << m.heading);
    const CameraState moved = Applied({5000.0f, 5000.0f, 0.0f, m.heading, 340}, m.action, 1000);
    EXPECT_NEAR(moved.x, m.x, 1e-3);
    EXPECT_NEAR(moved.y, m.y, 1e-3);
  }
}

TEST_F(Controller, PressAndReleaseAtOneTickChangeNothing) {
  for (CameraAction a = 0; a < kActionCount; ++a) {
    SCOPED_TRACE(a);
    SetUp();
    const CameraState before = c.camera;
    Press(a, 700);
    Release(a, 700);
    EXPECT_EQ(c.camera.x, before.x);
    EXPECT_EQ(c.camera.y, before.y);
    EXPECT_EQ(c.camera.heading, before.heading);
    EXPECT_EQ(c.camera.horizon, before.horizon);
    EXPECT_FALSE(c.keyDown[a]);
  }
}

// The frame at 400 brings x to 5080 and stamps the key. The repeats must leave that stamp alone,
// so the release adds 600 ms, or 120 units. Had the press at 900 stamped it again, only 20 would
// be added.
TEST_F(Controller, RepeatedPressesActLikeOne) {
  Press(MoveForward, 0);
  const float afterFrame = Frame(400).x;
  Press(MoveForward, 500);  // auto-repeat
  Press(MoveForward, 900);
  EXPECT_EQ(c.keyTime[MoveForward], 400u);
  EXPECT_EQ(c.camera.x, afterFrame);
  Release(MoveForward, 1000);
  EXPECT_NEAR(c.camera.x, 5200.0f, 1e-3);
}

TEST_F(Controller, ActionsOutsideTheTableAreIgnored) {
  // -1 and kActionCount are the nearest values on either side of the valid range, where an
  // unchecked index would leave the key arrays.
  for (CameraAction a : {-1, kActionCount, 1000}) {
    Press(a, 0);
    Release(a, 100);
    c.ApplyAction(a, 100);
  }
  EXPECT_EQ(c.camera.x, 5000.0f);
  EXPECT_EQ(c.camera.heading, 0.0f);
  EXPECT_EQ(c.camera.horizon, 340);
  for (bool down : c.keyDown) EXPECT_FALSE(down);
}

TEST_F(Controller, HeadingWrapsPastPiAndKeepsPiItself) {
  // A turn of 100 ms at 0.5 radians per second is 0.05. The float constants are widened, not
  // retyped as doubles, so the step keeps their rounding.
  const double step = 100 * double{0.5f} * double{0.001f};
  // The expected wraps narrow to float once after the step and again after the full turn: -pi -
  // 0.05 is about -3.19159, and adding 2 pi gives 3.09159. With 0 ms both -pi and pi stay as they
  // are, since only a heading beyond them wraps.
  const struct {
    float from;
    CameraAction action;
    uint32_t ms;
    float expected;
  } cases[] = {
      {-kPi, TurnLeft, 100,
       static_cast<float>(double{static_cast<float>(-double{kPi} - step)} + 2 * double{kPi})},
      {kPi, TurnRight, 100,
       static_cast<float>(double{static_cast<float>(double{kPi} + step)} - 2 * double{kPi})},
      {-kPi, TurnLeft, 0, -kPi},
      {kPi, TurnRight, 0, kPi},
      {0.0f, TurnRight, 1000, 0.5f},
      {0.0f, TurnLeft, 1000, -0.5f},
  };
  for (const auto& turn : cases) {
    SCOPED_TRACE(testing::Message() << turn.from << " action " << turn.action << " for " << turn.ms);
    const float heading = Applied({5000.0f, 5000.0f, 0.0f, turn.from, 340}, turn.action, turn.ms).heading;
    EXPECT_FLOAT_EQ(heading, turn.expected);
    EXPECT_GE(heading, -kPi);
    EXPECT_LE(heading, kPi);
  }
  // A plain literal checks the computed expectation itself, so a slip in that formula cannot pass
  // unseen.
  EXPECT_NEAR(cases[0].expected, 3.0915928, 1e-6);
}

// Truncated at every application, clamped only at the bound it moves toward.
TEST_F(Controller, HorizonMovesByWholeRowsWithinItsBounds) {
  // The rate is 100 rows per second, and the step is truncated before it is applied: lowering 340
  // for 99 ms takes 9 rows and gives 331, where truncating 330.1 would give 330. Raising 470 by 15
  // stops at 480, yet 500 may be lowered to 499 although it is still above that bound.
  const struct {
    int32_t from;
    CameraAction action;
    uint32_t ms;
    int32_t expected;
  } cases[] = {
      {470, RaiseHorizon, 150, 480}, {340, RaiseHorizon, 10, 341}, {340, RaiseHorizon, 9, 340},
      {340, LowerHorizon, 99, 331},  {340, LowerHorizon, 9, 340},  {250, LowerHorizon, 150, 240},
      {500, LowerHorizon, 10, 499},  {200, RaiseHorizon, 10, 201},
  };
  for (const auto& h : cases) {
    SCOPED_TRACE(testing::Message() << h.from << " action " << h.action << " for " << h.ms);
    EXPECT_EQ(Applied({5000.0f, 5000.0f, 0.0f, 0.0f, h.from}, h.action, h.ms).horizon, h.expected);
  }
}

TEST_F(Controller, HorizonLosesTheFractionOfEveryFrame) {
  Press(RaiseHorizon, 0);
  // Each 25 ms frame is worth 2.5 rows but moves 2, and the half is not carried over: ten frames
  // give 20 rows, not 25.
  for (int32_t frame = 1; frame <= 10; ++frame) EXPECT_EQ(Frame(25 * frame).horizon, 340 + 2 * frame);
}

TEST_F(Controller, FrameMovesBeforeItTurns) {
  Press(MoveForward, 0);
  Press(TurnRight, 0);
  // Moving uses the heading from before the turn. Turning first would put x near 5175.5 and y near
  // 5095.9.
  const CameraState view = Frame(1000);
  EXPECT_NEAR(view.x, 5200.0f, 1e-3);
  EXPECT_EQ(view.y, 5000.0f);
  EXPECT_FLOAT_EQ(view.heading, 0.5f);
}

TEST_F(Controller, PositionWrapsIntoTheMapBothEndsIncluded) {
  // Whole map sizes of 1024 are added or taken away until the value lies in 5000 to 6024: 200 + 5
  // * 1024 is 5320, and 9000 - 3 * 1024 is 5928. Both 5000 and 6024 stay, though they are one map
  // size apart.
  const struct {
    float from, to;
  } cases[] = {{4999.5f, 6023.5f}, {6024.5f, 5000.5f}, {5000.0f, 5000.0f},
               {6024.0f, 6024.0f}, {200.0f, 5320.0f},  {9000.0f, 5928.0f}};
  for (const auto& w : cases) {
    SCOPED_TRACE(w.from);
    c.camera.x = w.from;
    c.camera.y = w.from;
    const CameraState view = Frame(0);
    EXPECT_EQ(view.x, w.to);
    EXPECT_EQ(view.y, w.to);
    EXPECT_EQ(c.camera.x, w.to);
  }
}

TEST_F(Controller, SizeThatIsNotPositiveLeavesThatAxisUnwrapped) {
  // Adding 0 would never bring 200 up to 5000, and adding -256 would lead away from it, so such an
  // axis must be left alone while the other still wraps.
  const struct {
    int32_t width, height;
    float x, y;
  } cases[] = {{0, 1024, 200.0f, 5320.0f}, {1024, 0, 5320.0f, 200.0f}, {-256, -256, 200.0f, 200.0f}};
  for (const auto& g : cases) {
    SCOPED_TRACE(testing::Message() << g.width << "x" << g.height);
    c.camera.x = 200.0f;
    c.camera.y = 200.0f;
    const CameraState view = c.UpdateCamera(g.width, g.height);
    EXPECT_EQ(view.x, g.x);
    EXPECT_EQ(view.y, g.y);
  }
}

TEST_F(Controller, FirstElapsedTimeAfterACounterWrapIsZero) {
  // Modulo 2^32 the gap to 0x10 is 272 ms, which would move the camera 54.4 units. The frame
  // counts it as 0 but still stamps the key, so the next 500 ms count in full.
  Press(MoveForward, 0xFFFFFF00u);
  Frame(0x10);
  EXPECT_EQ(c.camera.x, 5000.0f);
  EXPECT_EQ(c.keyTime[MoveForward], 0x10u);
  Frame(0x10 + 500);
  EXPECT_NEAR(c.camera.x, 5100.0f, 1e-3);
}

TEST_F(Controller, ReleaseAllKeysDropsTheTimeSinceTheLastFrame) {
  Press(MoveForward, 0);
  Frame(400);
  c.ReleaseAllKeys();
  fakeNow = 900;
  EXPECT_FALSE(c.keyDown[MoveForward]);
  EXPECT_EQ(c.keyTime[MoveForward], 400u);
  // The key is already up, so this release must add nothing; counting from the stamp at 400 would
  // add another 120 units.
  Release(MoveForward, 1000);  // the key's own release, after focus changed
  Frame(1050);
  EXPECT_NEAR(c.camera.x, 5080.0f, 1e-3);
  Press(MoveForward, 1100);  // an auto-repeat starts it anew
  Release(MoveForward, 1600);
  EXPECT_NEAR(c.camera.x, 5180.0f, 1e-3);
}

// Key events on one thread and frames on another, as the window and the render thread do them;
// under the thread sanitizer this checks that every shared field is reached under `lock`.
TEST_F(Controller, KeyEventsAndFramesMayRunOnTwoThreads) {
  fakeNow = 1000;  // fixed: only read while both threads run
  std::thread window([this] {
    for (int n = 0; n < 2000; ++n) {
      c.OnKey(n % kActionCount, n % 2 == 0);
      if (n % 100 == 0) c.ReleaseAllKeys();
    }
    c.ReleaseAllKeys();
  });
  for (int n = 0; n < 2000; ++n) c.UpdateCamera(1024, 1024);
  // The checks below read the fields without the lock, so the window thread has to be finished
  // first.
  window.join();
  for (bool down : c.keyDown) EXPECT_FALSE(down);
  EXPECT_EQ(c.camera.x, 5000.0f);  // every press and release came at one tick
}

}  // namespace
}  // namespace input
