// flow_test.cpp -- the program's two threads together: frames, keys, activation and closing,
// a failed load, and closing while a load is under way.
#include <gtest/gtest.h>

#include <thread>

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
    steered = WaitForFlips(3);
    textCleared = WaitFor([](display::Display& d) { return d.statusText.empty(); }, std::chrono::seconds(0));
    Post(platform::kWmKeyDown, platform::kVkUp);
    Post(platform::kWmKeyDown, platform::kVkUp);  // auto-repeat
    WaitForFlips(3);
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

TEST_F(Flow, AMinimisedWindowGetsNoFramesUntilShownAgain) {
  WorkingDir dir;
  WriteTerrain(dir.Path(), 256);
  int flipsWhileMinimised = -1;
  bool resumed = false;
  std::thread user([&flipsWhileMinimised, &resumed] {
    WaitForFlips(2);
    Post(platform::kWmSize, platform::kSizeMinimized);
    WaitFor([](display::Display& d) { return d.minimised; });
    // A frame under way when the window went may still be flipped; no other.
    const uint32_t* onScreen = nullptr;
    WaitFor([&onScreen](display::Display& d) { return (onScreen = d.PageOnScreen()) != nullptr; });
    flipsWhileMinimised = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
      WaitFor([&](display::Display& d) {
        flipsWhileMinimised += d.PageOnScreen() != onScreen;
        onScreen = d.PageOnScreen();
        return true;
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Post(platform::kWmSize, platform::kSizeRestored);
    resumed = WaitForFlips(3);
    Post(platform::kWmSize, platform::kSizeMinimized);  // and closed while minimised
    WaitFor([](display::Display& d) { return d.minimised; });
    Post(platform::kWmClose);
  });
  const int exitCode = app::WinMain();
  user.join();

  EXPECT_LE(flipsWhileMinimised, 1);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(exitCode, 0);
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
