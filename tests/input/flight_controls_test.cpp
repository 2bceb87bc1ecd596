// flight_controls_test.cpp -- the flying keys, the speed, the pointer, the game controller and the
// flight back to a place, on the test's clock: the same time gives the same way at any frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "controller_fixture.h"
#include "input/angles.h"
#include "platform/messages.h"

namespace input {
namespace {

struct Held {
  CameraAction action;
  float x, y, height;  // where a second of it leads from (5500, 5500) looking along +x, horizon 340
};

// One second of `actions` held together, with a frame every `frameMs`, over a map too large to repeat.
CameraState HoldForASecond(MovementController& c, const std::vector<CameraAction>& actions, uint32_t frameMs) {
  fakeNow = 0;
  for (CameraAction a : actions) c.OnKey(a, true);
  for (uint32_t tick = frameMs; tick < 1000; tick += frameMs) {
    fakeNow = tick;
    c.UpdateCamera(65536, 65536);
  }
  fakeNow = 1000;
  for (CameraAction a : actions) c.OnKey(a, false);
  return c.camera;
}

TEST_F(Controller, FlyingKeysGoTheSameWayAtTwentyAndAtTwoHundredFramesASecond) {
  const Held cases[] = {
      {FlyForward, 5700.0f, 5500.0f, 0.0f},  {FlyBackward, 5300.0f, 5500.0f, 0.0f},
      {StrafeLeft, 5500.0f, 5300.0f, 0.0f},  {StrafeRight, 5500.0f, 5700.0f, 0.0f},
      // A height starts from the eye the horizon gives, 340 - 190 = 150 above the ground.
      {Ascend, 5500.0f, 5500.0f, 250.0f},    {Descend, 5500.0f, 5500.0f, kMinHeightAboveGround},
  };
  for (const Held& h : cases) {
    for (uint32_t frameMs : {50u, 5u}) {
      SCOPED_TRACE(testing::Message() << "action " << h.action << ", a frame every " << frameMs << " ms");
      SetUp();
      c.camera.x = c.camera.y = 5500.0f;
      const CameraState end = HoldForASecond(c, {h.action}, frameMs);
      EXPECT_NEAR(end.x, h.x, 1e-3);
      EXPECT_NEAR(end.y, h.y, 1e-3);
      EXPECT_NEAR(end.heightAboveGround, h.height, 1e-3);
      EXPECT_EQ(end.heading, 0.0f);
      EXPECT_EQ(end.horizon, 340);
    }
  }
}

TEST_F(Controller, SpeedStepsAndBoostScaleEveryMoveAndClimb) {
  const struct {
    int32_t steps;
    bool boost;
    double factor;
  } cases[] = {{0, false, 1.0},   {4, false, 2.0},    {-4, false, 0.5},   {1, false, std::exp2(0.25)},
               {-100, false, 0.1}, {100, false, 20.0}, {0, true, 4.0},     {-4, true, 2.0}};
  for (const auto& s : cases) {
    for (CameraAction move : {MoveForward, FlyForward}) {
      SCOPED_TRACE(testing::Message() << s.steps << " steps, boost " << s.boost << ", action " << move);
      SetUp();
      c.OnSpeedStep(s.steps);
      EXPECT_NEAR(SpeedFactor(c.speedStep), s.boost ? s.factor / 4.0 : s.factor, 1e-12);
      std::vector<CameraAction> held{move, Ascend};
      if (s.boost) held.push_back(Boost);
      const CameraState end = HoldForASecond(c, held, 20);
      EXPECT_NEAR(end.x, 5000.0 + 200.0 * s.factor, 1e-2);
      EXPECT_NEAR(end.heightAboveGround, std::min(150.0 + 100.0 * s.factor, 2000.0), 1e-2);
    }
  }
}

TEST_F(Controller, ASpeedChangeOrBoostWhileHeldTakesEffectFromItsTick) {
  Press(FlyForward, 0);
  Frame(100);
  fakeNow = 250;
  c.OnSpeedStep(4);  // 250 ms at 200, then twice as fast
  Frame(400);
  Press(Boost, 500);  // 250 ms at 400, then 1600
  Release(Boost, 750);
  Release(FlyForward, 1000);  // 250 ms at 1600, 250 at 400
  EXPECT_NEAR(c.camera.x, 5000.0f + 50.0f + 100.0f + 400.0f + 100.0f, 1e-2);
}

// The arrows drop the fraction of a row at every frame unless the fraction is kept.
TEST_F(Controller, HorizonKeysMoveAHundredRowsASecondWhenTheFractionIsKept) {
  const struct {
    bool keep;
    uint32_t frameMs;
    int32_t horizon;
  } cases[] = {{true, 50, 440}, {true, 5, 440}, {true, 7, 440}, {false, 50, 440}, {false, 5, 340}, {false, 7, 340}};
  for (const auto& h : cases) {
    SCOPED_TRACE(testing::Message() << "kept " << h.keep << ", a frame every " << h.frameMs << " ms");
    SetUp();
    c.keepHorizonFraction = h.keep;
    EXPECT_EQ(HoldForASecond(c, {RaiseHorizon}, h.frameMs).horizon, h.horizon);
  }
}

TEST_F(Controller, PointerTurnsAndTiltsAtOnceWithinTheHorizonsBounds) {
  c.OnLook(400, -40);  // right and up: a radian to the right, the horizon 40 rows lower
  EXPECT_FLOAT_EQ(c.camera.heading, 1.0f);
  EXPECT_EQ(c.camera.horizon, 300);
  c.OnLook(0, 1000);
  EXPECT_EQ(c.camera.horizon, 480);
  c.OnLook(-2000, -1000);  // five radians left, past -pi
  EXPECT_NEAR(c.camera.heading, 1.0f - 5.0f + 2.0f * kPi, 1e-5);
  EXPECT_EQ(c.camera.horizon, 240);
  EXPECT_FALSE(c.IsMoving());  // a look is done when it arrives
}

TEST_F(Controller, SticksMoveForTheTimeTheyAreHeldBeyondTheirDeadZone) {
  const struct {
    uintptr_t control;
    intptr_t value;
    float x, y, heading, height;
    int32_t horizon;
  } cases[] = {
      {platform::kPadLeftY, -32768, 5200.0f, 5000.0f, 0.0f, 0.0f, 340},   // pushed forward
      {platform::kPadLeftX, 32767, 5000.0f, 5200.0f, 0.0f, 0.0f, 340},    // to the right
      {platform::kPadLeftY, 5000, 5000.0f, 5000.0f, 0.0f, 0.0f, 340},     // inside the dead zone
      {platform::kPadRightX, -32768, 5000.0f, 5000.0f, -1.5f, 0.0f, 340}, // look left
      {platform::kPadRightY, 32767, 5000.0f, 5000.0f, 0.0f, 0.0f, 480},   // look down, to the bound
      {platform::kPadRightTrigger, 32767, 5000.0f, 5000.0f, 0.0f, 250.0f, 340},
      {platform::kPadLeftTrigger, 32767, 5000.0f, 5000.0f, 0.0f, kMinHeightAboveGround, 340},
  };
  for (const auto& p : cases) {
    for (uint32_t frameMs : {50u, 5u}) {
      SCOPED_TRACE(testing::Message() << "control " << p.control << " at " << p.value << ", frame every " << frameMs);
      SetUp();
      c.OnGamepad(p.control, p.value);
      EXPECT_EQ(c.IsMoving(), p.x != 5000.0f || p.y != 5000.0f || p.heading != 0.0f || p.height != 0.0f ||
                                  p.horizon != 340);
      for (uint32_t tick = frameMs; tick < 1000; tick += frameMs) Frame(tick);
      fakeNow = 1000;
      c.OnGamepad(p.control, 0);  // let go: applied up to here
      fakeNow = 2000;
      const CameraState end = c.UpdateCamera(1024, 1024);
      EXPECT_NEAR(end.x, p.x, 1e-2);
      EXPECT_NEAR(end.y, p.y, 1e-2);
      EXPECT_NEAR(end.heading, p.heading, 1e-5);
      EXPECT_NEAR(end.heightAboveGround, p.height, 1e-2);
      EXPECT_EQ(end.horizon, p.horizon);
      EXPECT_FALSE(c.IsMoving());
    }
  }
}

TEST_F(Controller, BoostButtonAndLosingFocusActOnTheSticks) {
  c.OnGamepad(platform::kPadBoost, 1);
  c.OnGamepad(platform::kPadLeftY, -32768);
  Frame(500);
  EXPECT_NEAR(c.camera.x, 5400.0f, 1e-2);  // half a second at four times 200
  fakeNow = 600;
  c.ReleaseAllKeys();  // the controller's events stop while the window is in the background
  EXPECT_FALSE(c.IsMoving());
  Frame(1000);
  EXPECT_NEAR(c.camera.x, 5400.0f, 1e-2);
}

TEST_F(Controller, FlightEndsExactlyAtThePlaceAfterEasingThroughTheWay) {
  const CameraState place{5400.5f, 5100.25f, 0.0f, 2.0f, 400, 321.5f};
  fakeNow = 0;
  c.FlyTo(place);
  EXPECT_TRUE(c.IsMoving());
  const CameraState first = Frame(1);
  EXPECT_NEAR(first.x, 5000.0f, 1.0f);  // eased: it starts slowly
  const CameraState half = Frame(350);
  EXPECT_GT(half.x, 5100.0f);
  EXPECT_LT(half.x, 5300.0f);
  EXPECT_GT(half.heightAboveGround, 150.0f);  // from the horizon's eye toward the place's height
  EXPECT_LT(half.heightAboveGround, 321.5f);
  const CameraState end = Frame(5000);  // long past the end
  EXPECT_EQ(end.x, place.x);
  EXPECT_EQ(end.y, place.y);
  EXPECT_EQ(end.heading, place.heading);
  EXPECT_EQ(end.horizon, place.horizon);
  EXPECT_EQ(end.heightAboveGround, place.heightAboveGround);
  EXPECT_FALSE(c.IsMoving());
}

TEST_F(Controller, FlightTakesTheShortWayAcrossTheRepeatAndRoundTheTurn) {
  c.camera = {5010.0f, 6020.0f, 0.0f, 3.0f, 340};
  const CameraState place{6014.0f, 5004.0f, 0.0f, -3.0f, 340};  // 20 units away through the repeat
  fakeNow = 0;
  c.FlyTo(place);
  std::vector<CameraState> way;
  for (uint32_t tick = 0; tick <= 2000; tick += 25) way.push_back(Frame(tick));
  for (const CameraState& at : way) {
    // Never across the map's middle, and never through heading 0.
    EXPECT_TRUE(at.x <= 5011.0f || at.x >= 6013.0f) << at.x;
    EXPECT_TRUE(at.y <= 5005.0f || at.y >= 6019.0f) << at.y;
    EXPECT_GT(std::fabs(at.heading), 2.9f) << at.heading;
  }
  EXPECT_EQ(way.back().x, place.x);
  EXPECT_EQ(way.back().heading, place.heading);
}

TEST_F(Controller, AMoveOrALookCancelsTheFlightWhereItIs) {
  const CameraState place{6000.0f, 5000.0f, 0.0f, 0.0f, 340};
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    SetUp();
    c.FlyTo(place);
    const float reached = Frame(300).x;
    fakeNow = 300;
    if (how == 0) c.OnKey(TurnLeft, true);
    if (how == 1) c.OnLook(1, 0);
    if (how == 2) c.OnGamepad(platform::kPadLeftX, 32767);
    EXPECT_EQ(Frame(300).x, reached);
    c.ReleaseAllKeys();
    EXPECT_FALSE(c.IsMoving());
    EXPECT_EQ(Frame(3000).x, reached);
  }
}

TEST_F(Controller, AHeightPressedForNoTimeStaysUnset) {
  Press(Ascend, 100);
  Release(Ascend, 100);
  EXPECT_EQ(c.camera.heightAboveGround, 0.0f);
  Press(Ascend, 100);
  Release(Ascend, 200);
  EXPECT_FLOAT_EQ(c.camera.heightAboveGround, 160.0f);
}

}  // namespace
}  // namespace input
