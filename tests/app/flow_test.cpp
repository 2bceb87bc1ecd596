// flow_test.cpp -- the program's two threads together: frames, keys, activation and closing,
// frames only while something moves and the window can be seen, the classic loop, a failed
// load, and closing while a load is under way.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "app/places.h"
#include "app/render_thread.h"
#include "app/win_main.h"
#include "flow_fixture.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "terrain/terrain_renderer.h"

namespace app_test {
namespace {

// Each test runs the program once, from the fresh display and renderer that Flow sets up.

TEST_F(Flow, FramesFlowKeysSteerAndClosingEndsBothThreadsWithZero) {
  WorkingDir dir;
  WriteTerrain(dir.Path(), 512);
  bool steered = false;
  bool textCleared = false;
  std::thread user([&steered, &textCleared] {
    WaitForFlips(1);
    textCleared = WaitFor([](display::Display& d) { return d.statusText.empty(); }, std::chrono::seconds(0));
    Post(platform::kWmKeyDown, platform::kVkUp);
    Post(platform::kWmKeyDown, platform::kVkUp);  // auto-repeat
    steered = WaitForFlips(3);  // one after the other while the key is held
    Post(platform::kWmKeyUp, platform::kVkUp);
    Post(platform::kWmActivate, platform::kWaInactive);
    Post(platform::kWmKeyDown, platform::kVkLeft);  // still held when the window closes
    WaitForFlips(2);
    Post(platform::kWmClose);
  });
  const int exitCode = app::WinMain();
  user.join();

  EXPECT_TRUE(steered);
  EXPECT_TRUE(textCleared) << "frames are shown without the progress text";
  EXPECT_EQ(exitCode, 0);
  terrain::TerrainRenderer& renderer = terrain::GetTerrainRenderer();
  EXPECT_TRUE(renderer.stopRequested.load());
  // The first frame wraps the start (200, 200) to 200 + 10 * 512; moving forward along -x left it.
  EXPECT_LT(renderer.camera.x, 5320.0f);
  EXPECT_FALSE(display::GetDisplay().alive);
}

TEST_F(Flow, StandingStillOrHiddenDrawsNoFrameAndAKeyOrBeingShownBringsOne) {
  WorkingDir dir;
  WriteTerrain(dir.Path(), 512);
  int still = -1;
  int hiddenWithAKeyHeld = -1;
  bool shownAgain = false;
  bool keyBrought = false;
  std::thread user([&] {
    WaitForFlips(1);
    still = FlipsWithin(std::chrono::milliseconds(300));
    const uint64_t beforeKey = Flips();
    Post(platform::kWmKeyDown, 'X');  // a key that does nothing still brings one frame
    keyBrought = WaitForFlipsSince(beforeKey, 1);
    Post(platform::kWmSize, platform::kSizeMinimized);
    Post(platform::kWmKeyDown, platform::kVkLeft);
    FlipsWithin(std::chrono::milliseconds(50));  // both handled, and a frame already under way done
    hiddenWithAKeyHeld = FlipsWithin(std::chrono::milliseconds(300));
    Post(platform::kWmSize, platform::kSizeRestored);
    shownAgain = WaitForFlips(2);
    Post(platform::kWmClose);
  });
  EXPECT_EQ(app::WinMain(), 0);
  user.join();

  EXPECT_EQ(still, 0);
  EXPECT_TRUE(keyBrought);
  EXPECT_EQ(hiddenWithAKeyHeld, 0);
  EXPECT_TRUE(shownAgain) << "frames come again, the key still held, once the window is restored";
}

// The place kept, read back from its file once it is there.
std::optional<input::CameraState> KeptPlace(const std::filesystem::path& terrain, int place) {
  const std::filesystem::path file = app::PlacesFile(PlacesFolder(), terrain);
  for (int wait = 0; wait < 10000; ++wait) {
    app::Places places;
    std::string error;
    if (app::ReadPlaces(file, terrain, places, error) == app::PlacesRead::kRead && places.kept[place - 1]) {
      return places.kept[place - 1];
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

TEST_F(Flow, AKeptPlaceIsFlownBackToAndTheLastViewStartsTheNextRun) {
  WorkingDir dir;
  WriteTerrain(dir.Path(), 512);
  terrain::TerrainRenderer& renderer = terrain::GetTerrainRenderer();
  std::optional<input::CameraState> kept;
  bool back = false;
  std::thread user([&] {
    WaitForFlips(1);
    Post(platform::kWmKeyDown, platform::kVkControl);
    Tap('1', platform::kScan1);
    Post(platform::kWmKeyUp, platform::kVkControl);
    kept = KeptPlace(dir.Path(), 1);
    Post(platform::kWmKeyDown, 'W', platform::KeyLParam(platform::kScanW, false, false));
    Post(platform::kWmKeyDown, platform::kVkRight);
    WaitForFlips(3);
    Post(platform::kWmKeyUp, 'W', platform::KeyLParam(platform::kScanW, false, false));
    Post(platform::kWmKeyUp, platform::kVkRight);
    Tap('1', platform::kScan1);
    back = WaitFor([&](display::Display&) {
      const input::CameraState now = renderer.CurrentCamera();
      return kept && !renderer.IsMoving() && now.x == kept->x && now.y == kept->y && now.heading == kept->heading;
    });
    Post(platform::kWmClose);
  });
  EXPECT_EQ(app::WinMain(), 0);
  user.join();
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(back);

  terrain::ResetTerrainRenderer();
  display::ResetDisplay();
  std::thread again([] {
    WaitForFlips(1);
    Post(platform::kWmClose);
  });
  EXPECT_EQ(app::WinMain(), 0);
  again.join();
  EXPECT_EQ(terrain::GetTerrainRenderer().view.x, kept->x) << "the next run starts where the last one ended";
  EXPECT_EQ(terrain::GetTerrainRenderer().view.heading, kept->heading);
}

TEST_F(Flow, TheClassicLoopDrawsFramesWhetherAnythingMovesOrNot) {
  WorkingDir dir;
  WriteTerrain(dir.Path(), 512);
  app::ViewerOptions options;
  options.pacing = app::Pacing::kClassic;
  bool flowing = false;
  std::thread user([&flowing] {
    flowing = WaitForFlips(5);
    Post(platform::kWmClose);
  });
  EXPECT_EQ(app::WinMain(options), 0);
  user.join();
  EXPECT_TRUE(flowing);
}

TEST_F(Flow, AFailedLoadLeavesTheErrorLinesUntilEscape) {
  WorkingDir dir;
  WriteTerrain(dir.Path(), 256, /*withAlbedo=*/false);
  bool shown = false;
  std::thread user([&shown] {
    shown = WaitFor([](display::Display& d) { return d.statusText.starts_with(app::kInitializationError); });
    Post(platform::kWmKeyDown, platform::kVkEscape);
  });
  const int exitCode = app::WinMain();
  user.join();

  ASSERT_TRUE(shown);
  EXPECT_EQ(exitCode, 0);
  const std::string& text = display::GetDisplay().statusText;
  const std::string firstLine = std::string(app::kInitializationError) + "\n";
  ASSERT_TRUE(text.starts_with(firstLine)) << text;
  EXPECT_TRUE(text.substr(firstLine.size()).starts_with("albedo.tga")) << text;
}

TEST_F(Flow, ClosingDuringALongLoadAbandonsItQuietly) {
  WorkingDir dir;
  WriteFlatTerrain(dir.Path(), 8192);
  bool loadingAtClose = false;
  std::thread user([&loadingAtClose] {
    loadingAtClose = WaitFor([](display::Display& d) { return d.statusText.starts_with("loading"); });
    Post(platform::kWmClose);
  });
  const int exitCode = app::WinMain();
  user.join();

  EXPECT_TRUE(loadingAtClose);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(display::GetDisplay().statusText.find("Error"), std::string::npos);
  const terrain::TerrainRenderer& renderer = terrain::GetTerrainRenderer();
  // Neither finished nor failed: the close stopped the load part way.
  EXPECT_EQ(renderer.frame, nullptr);
  EXPECT_TRUE(renderer.loadError.empty()) << renderer.loadError;
}

}  // namespace
}  // namespace app_test
