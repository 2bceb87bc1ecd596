// path_flow_test.cpp -- camera paths in the running program: F6 records the flight, --play flies
// the file back to the same camera, and a flying key takes over from a path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/win_main.h"
#include "camera_path/path_file.h"
#include "display/display.h"
#include "flow_fixture.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "terrain/terrain_renderer.h"

namespace app_test {
namespace {

void Press(uintptr_t key) {
  Post(platform::kWmKeyDown, key);
  Post(platform::kWmKeyUp, key);
}

std::vector<std::filesystem::path> RecordedPaths(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("flyover-path-") && name.ends_with(".txt")) found.push_back(entry.path());
  }
  return found;
}

// Waits until the live camera satisfies `condition`, testing it every millisecond; false after 30 s.
bool WaitForCamera(const std::function<bool(const input::CameraState&)>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition(terrain::GetTerrainRenderer().CurrentCamera())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST_F(Flow, F6RecordsTheFlightAsAPathThatPlaysBackToTheSameCamera) {
  WorkingDir dir;
  WriteTerrain(dir.Path(), 512);
  std::thread user([] {
    WaitForFlips(1);
    Press(platform::kVkF6);
    WaitForFlips(2);
    Post(platform::kWmKeyDown, platform::kVkUp);
    Post(platform::kWmKeyDown, platform::kVkLeft);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Post(platform::kWmKeyUp, platform::kVkLeft);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Post(platform::kWmKeyUp, platform::kVkUp);
    WaitForFlips(3);  // a recording keeps the frames coming while the camera stands still
    const uint64_t beforeStop = Flips();
    Press(platform::kVkF6);
    WaitForFlipsSince(beforeStop, 1);
    Post(platform::kWmClose);
  });
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::WinMain(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  user.join();
  const input::CameraState recorded = terrain::GetTerrainRenderer().CurrentCamera();

  const std::vector<std::filesystem::path> paths = RecordedPaths(dir.Path());
  ASSERT_EQ(paths.size(), 1u) << said;
  EXPECT_NE(said.find("Camera path saved as " + paths[0].string() + " ("), std::string::npos) << said;
  std::vector<camera_path::KeyFrame> keys;
  std::string error;
  ASSERT_TRUE(camera_path::ReadPathFile(paths[0], keys, error)) << error;
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys.front().time, 0.0);
  EXPECT_EQ(keys.back().x, recorded.x);  // the last frames stood still where the flight ended
  EXPECT_EQ(keys.back().heading, recorded.heading);

  // The file flown again from the program's start ends exactly where the flight did.
  display::ResetDisplay();
  terrain::ResetTerrainRenderer();
  app::ViewerOptions options;
  options.play = paths[0];
  bool arrived = false;
  std::thread watcher([&arrived, &recorded] {
    WaitForFlips(1);  // the program has set its camera up
    arrived = WaitForCamera([&recorded](const input::CameraState& c) {
      return c.x == recorded.x && c.y == recorded.y && c.heading == recorded.heading && c.horizon == recorded.horizon;
    });
    Post(platform::kWmClose);
  });
  EXPECT_EQ(app::WinMain(options), 0);
  watcher.join();
  EXPECT_TRUE(arrived);
}

TEST_F(Flow, AFlyingKeyTakesOverFromALoopingPath) {
  WorkingDir dir;
  WriteTerrain(dir.Path(), 512);
  std::ofstream(dir.Path() / "loop.txt") << "flyover-path 1\n0 5300 5300 0 340 0\n1 5400 5300 0.5 340 0\n";
  app::ViewerOptions options;
  options.play = dir.Path() / "loop.txt";
  options.loop = true;
  int flowing = 0;
  bool moved = false;
  bool settled = false;
  int afterKey = -1;
  input::CameraState released{};
  input::CameraState later{};
  std::thread user([&] {
    WaitForFlips(1);
    const input::CameraState before = terrain::GetTerrainRenderer().CurrentCamera();
    flowing = FlipsWithin(std::chrono::milliseconds(300));  // the path moves the camera, so frames come
    moved = terrain::GetTerrainRenderer().CurrentCamera().x != before.x;
    Post(platform::kWmKeyDown, platform::kVkUp);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Post(platform::kWmKeyUp, platform::kVkUp);
    // Frames stop once nothing moves the camera any more, the path included. The quiet spell must
    // outlast a frame by far, as frames under a sanitizer take tens of milliseconds.
    for (int tries = 0; tries < 20 && !settled; ++tries) settled = FlipsWithin(std::chrono::milliseconds(500)) == 0;
    released = terrain::GetTerrainRenderer().CurrentCamera();
    afterKey = FlipsWithin(std::chrono::milliseconds(300));
    later = terrain::GetTerrainRenderer().CurrentCamera();
    Post(platform::kWmClose);
  });
  EXPECT_EQ(app::WinMain(options), 0);
  user.join();
  EXPECT_GT(flowing, 0);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(settled) << "the path still moves the camera";
  EXPECT_EQ(afterKey, 0);
  EXPECT_EQ(later.x, released.x);
  EXPECT_EQ(later.heading, released.heading);
}

TEST_F(Flow, ABadPathFileEndsTheProgramWithItsLineBeforeAnyWindow) {
  WorkingDir dir;
  std::ofstream(dir.Path() / "bad.txt") << "flyover-path 1\n0 5300 5300 0 340\n";
  app::ViewerOptions options;
  options.play = dir.Path() / "bad.txt";
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::WinMain(options), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "flyover: " + (dir.Path() / "bad.txt").string() +
                ":2: expected 6 numbers (time x y heading horizon height), found 5\n");
  EXPECT_EQ(display::GetDisplay().window, nullptr);
}

}  // namespace
}  // namespace app_test
