// playback_test.cpp -- a path between its key frames: exact at them, smooth across them and across
// the map's edge, eased without overshoot, and put into the live camera as it keeps its fields.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "camera_path/camera_path.h"
#include "camera_path/camera_pose.h"
#include "camera_path/repeats.h"
#include "input/angles.h"
#include "input/movement_controller.h"

namespace {

using camera_path::CameraPath;
using camera_path::KeyFrame;
using camera_path::Pose;

constexpr int32_t kMap = 1024;

// Uneven spacing in time and space, a sharp turn, a stop, a turn on the spot and a climb from
// the classic eye and back to it.
const std::vector<KeyFrame> kAwkwardPath = {
    {0.0, 5100.0f, 5100.0f, 0.0f, 340.0f, 0.0f},    {1.0, 5300.0f, 5100.0f, 0.0f, 340.0f, 0.0f},
    {1.25, 5310.0f, 5180.0f, 1.5f, 360.0f, 0.0f},   {4.0, 5310.0f, 5180.0f, 3.0f, 360.0f, 180.0f},
    {4.5, 5250.0f, 5600.0f, -2.9f, 300.0f, 300.0f}, {9.0, 5900.0f, 5700.0f, -3.1f, 480.0f, 0.0f},
};

// The eye's height over its ground, whether the classic eye's or a set height's.
double Eye(const Pose& p) { return camera_path::EyeHeight(p.height, p.horizon); }

// Rates of change of every channel at t, from t on towards t + 2h only (h may be negative), by
// the one-sided difference that is exact for quadratics; the map's repeat and whole turns count
// as no change.
Pose Rate(const CameraPath& path, double t, double h) {
  const Pose a = path.At(t);
  const Pose b = path.At(t + h);
  const Pose c = path.At(t + 2.0 * h);
  const auto d = [h](double va, double vb, double vc, double period) {
    return (4.0 * camera_path::Difference(vb, va, period) - camera_path::Difference(vc, va, period)) / (2.0 * h);
  };
  return {d(a.x, b.x, c.x, kMap), d(a.y, b.y, c.y, kMap), d(a.heading, b.heading, c.heading, camera_path::kFullTurn),
          d(a.horizon, b.horizon, c.horizon, 0.0), d(Eye(a), Eye(b), Eye(c), 0.0)};
}

// The change of every channel from t0 to t1 per second: the scale of its rates.
Pose MeanRate(const CameraPath& path, double t0, double t1) {
  const Pose a = path.At(t0);
  const Pose b = path.At(t1);
  const auto d = [&](double va, double vb, double period) { return camera_path::Difference(vb, va, period) / (t1 - t0); };
  return {d(a.x, b.x, kMap), d(a.y, b.y, kMap), d(a.heading, b.heading, camera_path::kFullTurn),
          d(a.horizon, b.horizon, 0.0), d(Eye(a), Eye(b), 0.0)};
}

TEST(PlaybackTest, IsExactlyEachKeyFrameAtItsTimeAndHoldsTheEndsBeyond) {
  const CameraPath path(kAwkwardPath, kMap, kMap);
  for (const KeyFrame& k : kAwkwardPath) {
    const Pose p = path.At(k.time);
    EXPECT_EQ(p.x, double{k.x});
    EXPECT_EQ(p.y, double{k.y});
    EXPECT_EQ(p.heading, double{k.heading});
    EXPECT_EQ(p.horizon, double{k.horizon});
    EXPECT_EQ(p.height, double{k.height});
  }
  EXPECT_EQ(path.At(-5.0).x, 5100.0);
  EXPECT_EQ(path.At(100.0).x, 5900.0);
  EXPECT_EQ(path.StartTime(), 0.0);
  EXPECT_EQ(path.EndTime(), 9.0);
}

TEST(PlaybackTest, TwoKeyFramesFlyAStraightLineAtAnEvenSpeed) {
  const CameraPath path({{2.0, 5000.0f, 5000.0f, 0.0f, 340.0f, 0.0f}, {6.0, 5400.0f, 5300.0f, 1.0f, 400.0f, 20.0f}}, kMap,
                        kMap);
  for (const double f : {0.1, 0.25, 0.5, 0.9}) {
    const Pose p = path.At(2.0 + 4.0 * f);
    EXPECT_NEAR(p.x, 5000.0 + 400.0 * f, 1e-9) << f;
    EXPECT_NEAR(p.y, 5000.0 + 300.0 * f, 1e-9) << f;
    EXPECT_NEAR(p.heading, f, 1e-12) << f;
  }
}

// Position, heading, horizon and height: no jump at a key frame, and the rate of change on one
// side is the rate on the other (a numerical derivative, so within a small fraction of it).
TEST(PlaybackTest, EveryChannelAndItsRateAreContinuousAcrossKeyFrames) {
  const CameraPath path(kAwkwardPath, kMap, kMap);
  for (std::size_t i = 1; i + 1 < kAwkwardPath.size(); ++i) {
    const double t = kAwkwardPath[i].time;
    const Pose at = path.At(t);
    const Pose before = path.At(t - 1e-9);
    const Pose after = path.At(t + 1e-9);
    for (const Pose& p : {before, after}) {
      EXPECT_NEAR(camera_path::Difference(p.x, at.x, kMap), 0.0, 1e-5) << i;
      EXPECT_NEAR(camera_path::Difference(p.y, at.y, kMap), 0.0, 1e-5) << i;
      EXPECT_NEAR(camera_path::Difference(p.heading, at.heading, camera_path::kFullTurn), 0.0, 1e-7) << i;
      EXPECT_NEAR(p.horizon, at.horizon, 1e-6) << i;
      EXPECT_NEAR(Eye(p), Eye(at), 1e-6) << i;
    }
    // A corner would part the rates on the two sides by about their own size, the mean rate
    // from the key frame before to the one after.
    const double h = 1e-5;
    const Pose left = Rate(path, t, -h);
    const Pose right = Rate(path, t, h);
    const Pose scale = MeanRate(path, kAwkwardPath[i - 1].time, kAwkwardPath[i + 1].time);
    const auto expectSameRate = [&](double l, double r, double s, const char* channel) {
      EXPECT_NEAR(l, r, 1e-3 * std::max(1.0, std::fabs(s))) << channel << " at key frame " << i;
    };
    expectSameRate(left.x, right.x, scale.x, "x");
    expectSameRate(left.y, right.y, scale.y, "y");
    expectSameRate(left.heading, right.heading, scale.heading, "heading");
    expectSameRate(left.horizon, right.horizon, scale.horizon, "horizon");
    expectSameRate(left.height, right.height, scale.height, "eye height");
  }
}

// Key frames written in the map's own repeat either side of its edge (x = 5000 + 1024 is x = 5000):
// the camera flies the 100 units across the edge, smoothly, not the 924 back across the map.
TEST(PlaybackTest, CrossesTheMapsEdgeTheShorterWayAndSmoothly) {
  const CameraPath path({{0.0, 5974.0f, 6000.0f, 0.0f, 340.0f, 0.0f},
                         {1.0, 6014.0f, 6010.0f, 0.0f, 340.0f, 0.0f},
                         {2.0, 5030.0f, 5005.0f, 0.5f, 340.0f, 0.0f},   // just across both edges
                         {3.0, 5070.0f, 5040.0f, 0.5f, 340.0f, 0.0f}},
                        kMap, kMap);
  double lastX = -1.0;
  double lastY = -1.0;
  for (double t = 0.0; t <= 3.0; t += 0.01) {
    input::CameraState camera{};
    camera_path::PlaceCamera(path.At(t), kMap, kMap, camera);
    EXPECT_GE(camera.x, 5000.0f);
    EXPECT_LE(camera.x, 6024.0f);
    if (lastX >= 0.0) {
      // Never more than a few units a step, counting the edge as no distance at all.
      EXPECT_LT(std::fabs(camera_path::Difference(camera.x, lastX, kMap)), 1.0) << t;
      EXPECT_LT(std::fabs(camera_path::Difference(camera.y, lastY, kMap)), 1.0) << t;
      EXPECT_GT(camera_path::Difference(camera.x, lastX, kMap), 0.0) << t;  // always onward
    }
    lastX = camera.x;
    lastY = camera.y;
  }
  // The rate is as continuous at the key frames beyond the edge as anywhere.
  const double speed = MeanRate(path, 1.0, 3.0).x;
  EXPECT_NEAR(Rate(path, 2.0, -1e-5).x, Rate(path, 2.0, 1e-5).x, 1e-3 * speed);
}

TEST(PlaybackTest, TurnsTheShorterWayRound) {
  const CameraPath path({{0.0, 5000.0f, 5000.0f, 3.0f, 340.0f, 0.0f}, {1.0, 5000.0f, 5000.0f, -3.0f, 340.0f, 0.0f}},
                        kMap, kMap);
  const double middle = path.At(0.5).heading;
  EXPECT_NEAR(std::fabs(camera_path::Difference(middle, std::numbers::pi, camera_path::kFullTurn)), 0.0, 1e-9)
      << middle;
  input::CameraState camera{};
  camera_path::PlaceCamera(path.At(0.75), kMap, kMap, camera);
  EXPECT_LE(camera.heading, input::kPi);
  EXPECT_GE(camera.heading, -input::kPi);
  EXPECT_NEAR(camera.heading, static_cast<float>(3.0 + 0.75 * (2.0 * std::numbers::pi - 6.0) - 2.0 * std::numbers::pi),
              1e-3);
}

// Horizon and height ease between their key frames: flat where they stay, never past the values
// around them, the classic eye between two key frames of it; and along a straight line with
// uneven key frames the camera never goes back.
TEST(PlaybackTest, EasesWithoutOvershootAndNeverRunsBack) {
  const CameraPath path({{0.0, 5000.0f, 5000.0f, 0.0f, 300.0f, 0.0f},
                         {1.0, 5001.0f, 5000.0f, 0.0f, 300.0f, 0.0f},
                         {1.5, 5200.0f, 5000.0f, 0.0f, 400.0f, 60.0f},
                         {5.0, 5210.0f, 5000.0f, 0.0f, 410.0f, 60.0f},
                         {5.1, 5600.0f, 5000.0f, 0.0f, 240.0f, 0.0f}},
                        kMap, kMap);
  double lastX = 5000.0;
  for (double t = 0.0; t <= 5.1; t += 0.001) {
    const Pose p = path.At(t);
    EXPECT_GE(p.x, lastX - 1e-9) << t;
    lastX = p.x;
    EXPECT_NEAR(p.y, 5000.0, 1e-9) << t;
    EXPECT_GE(p.horizon, 240.0) << t;
    EXPECT_LE(p.horizon, 410.0 + 1e-9) << t;
    // Eye heights 110 (the classic eye at horizon 300), 110, 60, 60, 50 (the classic eye at 240).
    EXPECT_GE(Eye(p), 50.0 - 1e-9) << t;
    EXPECT_LE(Eye(p), 110.0 + 1e-9) << t;
    if (t < 1.0) {
      EXPECT_NEAR(p.horizon, 300.0, 1e-9) << t;
      EXPECT_EQ(p.height, 0.0) << t;
    }
    if (t > 1.5 && t < 5.0) {
      EXPECT_NEAR(p.height, 60.0, 1e-9) << t;
    }
  }
}

TEST(PlaybackTest, StandingStillWhileTurningStaysPut) {
  const CameraPath path({{0.0, 5000.0f, 5000.0f, 0.0f, 340.0f, 0.0f},
                         {2.0, 5000.0f, 5000.0f, 1.0f, 340.0f, 0.0f},
                         {3.0, 5000.0f, 5000.0f, 1.0f, 340.0f, 0.0f}},
                        kMap, kMap);
  for (double t = 0.0; t <= 3.0; t += 0.125) {
    input::CameraState camera{};
    camera_path::PlaceCamera(path.At(t), kMap, kMap, camera);
    EXPECT_EQ(camera.x, 5000.0f) << t;
    EXPECT_EQ(camera.y, 5000.0f) << t;
  }
  EXPECT_GT(path.At(1.0).heading, 0.0);
  EXPECT_LT(path.At(1.0).heading, 1.0);
}

TEST(PlaceCameraTest, WrapsRoundsAndClampsAsTheCameraKeepsItsFields) {
  input::CameraState camera{};
  camera_path::PlaceCamera({5000.0 + 3 * kMap + 10.5, 5000.0 - 2 * kMap + 1.0, 3 * std::numbers::pi, 340.6, 0.0}, kMap,
                           kMap, camera);
  EXPECT_EQ(camera.x, 5010.5f);
  EXPECT_EQ(camera.y, 5001.0f);
  EXPECT_NEAR(std::fabs(camera.heading), input::kPi, 1e-6);
  EXPECT_EQ(camera.horizon, 341);
  EXPECT_EQ(camera.heightAboveGround, 0.0f);  // the classic eye
  camera_path::PlaceCamera({5000.0, 5000.0, 0.0, 340.0, 30.0}, kMap, kMap, camera);
  EXPECT_EQ(camera.heightAboveGround, input::kMinHeightAboveGround);
  camera_path::PlaceCamera({5000.0, 5000.0, 0.0, 340.0, 2500.0}, kMap, kMap, camera);
  EXPECT_EQ(camera.heightAboveGround, input::kMaxHeightAboveGround);
  // Both ends of the controller's range stay where they are, as its own wrap leaves them.
  camera_path::PlaceCamera({5000.0, 5000.0 + kMap, -input::kPi, 239.0, 0.0}, kMap, kMap, camera);
  EXPECT_EQ(camera.x, 5000.0f);
  EXPECT_EQ(camera.y, 6024.0f);
  EXPECT_EQ(camera.heading, -input::kPi);
  EXPECT_EQ(camera.horizon, 240);
  // A key frame of a camera gives back that camera exactly.
  const input::CameraState live{5432.123f, 6000.0005f, 0.0f, -2.7182817f, 477, 123.25f};
  input::CameraState placed{};
  camera_path::PlaceCamera(camera_path::PoseOf(camera_path::KeyFrameOf(1.5, live)), kMap, kMap, placed);
  EXPECT_EQ(placed.x, live.x);
  EXPECT_EQ(placed.y, live.y);
  EXPECT_EQ(placed.heading, live.heading);
  EXPECT_EQ(placed.horizon, live.horizon);
  EXPECT_EQ(placed.heightAboveGround, live.heightAboveGround);
}

}  // namespace
