// recorder_test.cpp -- a scripted flight recorded frame by frame, kept as a few key frames, written
// and read back, plays back through the same cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera_path/camera_path.h"
#include "camera_path/camera_pose.h"
#include "camera_path/path_file.h"
#include "camera_path/path_recorder.h"
#include "camera_path/repeats.h"
#include "input/movement_controller.h"

namespace {

using camera_path::KeyFrame;

constexpr int32_t kMap = 1024;

uint32_t scriptTick = 0;
uint32_t ScriptTick() { return scriptTick; }

struct Recorded {
  std::vector<KeyFrame> frames;  // every frame's camera
  std::vector<KeyFrame> keys;    // what the recorder kept
};

// Flies the controller with the Parts' keys through `script` (at a tick, a key pressed or
// released), frame by frame with uneven frame times, recording each frame's camera.
struct Step {
  uint32_t tick;
  input::CameraAction action;
  bool pressed;
};
Recorded Fly(const std::vector<Step>& script, uint32_t endTick) {
  input::MovementController controller;
  controller.tickCount = ScriptTick;
  controller.camera = {5900.0f, 5500.0f, 0.0f, 0.0f, 340};
  camera_path::PathRecorder recorder(kMap, kMap);
  Recorded r;
  std::size_t next = 0;
  const uint32_t frameMs[] = {16, 17, 16, 17, 33, 16, 7};  // a dropped frame, a short one
  for (uint32_t tick = 0, f = 0; tick <= endTick; tick += frameMs[f++ % 7]) {
    for (; next < script.size() && script[next].tick <= tick; ++next) {
      scriptTick = script[next].tick;
      controller.OnKey(script[next].action, script[next].pressed);
    }
    scriptTick = tick;
    const input::CameraState camera = controller.UpdateCamera(kMap, kMap);
    const KeyFrame frame = camera_path::KeyFrameOf(tick / 1000.0, camera);
    recorder.Add(frame);
    r.frames.push_back(frame);
  }
  r.keys = recorder.KeyFrames();
  return r;
}

// Forward across the map's edge (x 6024 is x 5000), a turn while flying, the horizon up and down,
// a stop and a turn on the spot, back over the edge the other way, climbing from the classic eye.
const std::vector<Step> kScript = {
    {100, input::MoveForward, true},    {1500, input::TurnRight, true},    {2700, input::TurnRight, false},
    {3000, input::RaiseHorizon, true},  {3800, input::RaiseHorizon, false}, {4500, input::MoveForward, false},
    {4600, input::TurnLeft, true},      {6200, input::TurnLeft, false},    {6300, input::MoveBackward, true},
    {6400, input::LowerHorizon, true},  {7100, input::LowerHorizon, false}, {7500, input::Ascend, true},
    {8300, input::Ascend, false},       {9000, input::MoveBackward, false},
};

TEST(RecorderTest, APathRecordedFromAScriptedFlightPlaysBackThroughTheSameCameras) {
  const Recorded flight = Fly(kScript, 10000);
  ASSERT_GT(flight.frames.size(), 500u);
  // Small and editable: key frames where the motion changes, not one per frame.
  EXPECT_LT(flight.keys.size(), flight.frames.size() / 5) << flight.keys.size();

  // Through the file, as a recording is kept.
  std::vector<KeyFrame> read;
  std::string error;
  ASSERT_TRUE(camera_path::ParsePath(camera_path::FormatPath(flight.keys), "recorded.txt", read, error)) << error;
  const camera_path::CameraPath path(read, kMap, kMap);

  std::size_t key = 0;
  bool crossedEdge = false;
  bool climbed = false;
  for (std::size_t f = 0; f < flight.frames.size(); ++f) {
    const KeyFrame& frame = flight.frames[f];
    if (f > 0) crossedEdge |= std::fabs(frame.x - flight.frames[f - 1].x) > kMap / 2;
    input::CameraState played{};
    camera_path::PlaceCamera(path.At(frame.time), kMap, kMap, played);
    if (key < read.size() && read[key].time == frame.time) {
      // At a key frame: the recorded camera, to the bit.
      EXPECT_EQ(played.x, frame.x) << frame.time;
      EXPECT_EQ(played.y, frame.y) << frame.time;
      EXPECT_EQ(played.heading, frame.heading) << frame.time;
      EXPECT_EQ(played.horizon, static_cast<int32_t>(frame.horizon)) << frame.time;
      EXPECT_EQ(played.heightAboveGround, frame.height) << frame.time;
      ++key;
      continue;
    }
    const double dx = camera_path::Difference(played.x, frame.x, kMap);
    const double dy = camera_path::Difference(played.y, frame.y, kMap);
    // The played camera holds floats, so the tolerances of the doubles plus their rounding.
    EXPECT_LE(std::hypot(dx, dy), camera_path::kPositionTolerance + 1e-3) << frame.time;
    EXPECT_LE(std::fabs(camera_path::Difference(played.heading, frame.heading, camera_path::kFullTurn)),
              camera_path::kHeadingTolerance + 1e-6)
        << frame.time;
    EXPECT_LE(std::abs(played.horizon - static_cast<int32_t>(frame.horizon)), 1) << frame.time;
    EXPECT_NEAR(camera_path::EyeHeight(played.heightAboveGround, played.horizon),
                camera_path::EyeHeight(frame.height, frame.horizon), camera_path::kHeightTolerance + 1.0)
        << frame.time;  // the horizon's row rounded
    climbed |= frame.height > 0.0f;
  }
  EXPECT_TRUE(climbed) << "the flight was to climb";
  EXPECT_EQ(key, read.size()) << "every key frame is a recorded frame";
  EXPECT_TRUE(crossedEdge) << "the flight was to cross the map's edge";
}

TEST(RecorderTest, AStraightFlightKeepsItsEndsAndAQuarterMapApart) {
  const Recorded slow = Fly({{0, input::MoveForward, true}}, 1000);  // 200 units
  EXPECT_EQ(slow.keys.size(), 2u);
  EXPECT_EQ(slow.keys.front().time, 0.0);
  EXPECT_EQ(slow.keys.back().time, slow.frames.back().time);

  // 1600 units: more than the map, so the key frames come at least every quarter of it, which
  // leaves playback's shorter way round no doubt.
  const Recorded far = Fly({{0, input::MoveForward, true}}, 8000);
  ASSERT_GE(far.keys.size(), 7u);
  EXPECT_LE(far.keys.size(), 16u);
  for (std::size_t i = 1; i < far.keys.size(); ++i) {
    EXPECT_LT(std::fabs(camera_path::Difference(far.keys[i].x, far.keys[i - 1].x, kMap)), kMap / 4.0);
  }
}

TEST(RecorderTest, AFrameAtTheSameTimeReplacesTheLastAndAnEarlierOneIsDropped) {
  camera_path::PathRecorder recorder(kMap, kMap);
  EXPECT_TRUE(recorder.Empty());
  recorder.Add({0.0, 5000.0f, 5000.0f, 0.0f, 340.0f, 0.0f});
  recorder.Add({1.0, 5100.0f, 5000.0f, 0.0f, 340.0f, 0.0f});
  recorder.Add({1.0, 5200.0f, 5000.0f, 0.0f, 340.0f, 0.0f});
  recorder.Add({0.5, 9999.0f, 5000.0f, 0.0f, 340.0f, 0.0f});
  const std::vector<KeyFrame> keys = recorder.KeyFrames();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].x, 5200.0f);
}

}  // namespace
