// win_main.cpp -- start-up in its fixed order, the message loop, and a shut-down that waits for the
// render thread before anything it uses is destroyed.
#include "app/win_main.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/render_thread.h"
#include "app/start_view.h"
#include "app/viewer.h"
#include "camera_path/path_file.h"
#include "display/display.h"
#include "platform/display_loss.h"
#include "platform/user_data_folder.h"
#include "platform/window.h"
#include "platform/window_options.h"
#include "render/frame_driver.h"
#include "terrain/terrain_renderer.h"

namespace app {
namespace {

std::thread renderThread;  // user-interface thread only
Viewer* viewer = nullptr;  // while WinMain runs; user-interface thread only

// The window is gone, so the next frame fails; a load in progress stops at its next row, and a
// render thread waiting for a frame to be wanted stops waiting.
void StopRenderThread() {
  terrain::GetTerrainRenderer().stopRequested.store(true);
  if (viewer != nullptr) {
    viewer->gate.Stop();
  }
  if (renderThread.joinable()) {
    renderThread.join();
  }
}

}  // namespace

int WinMain(const ViewerOptions& options) {
  std::vector<camera_path::KeyFrame> path;
  std::string error;
  if (!options.play.empty() && !camera_path::ReadPathFile(options.play, path, error)) {
    std::fprintf(stderr, "flyover: %s\n", error.c_str());
    return 2;  // before any window, as for a bad option
  }
  std::optional<std::filesystem::path> stateFolder;
  std::filesystem::path state;
  if (platform::UserStateFolder(state, error)) {
    stateFolder = state / "flyover";
  } else {
    std::fprintf(stderr, "The places cannot be kept: %s\n", error.c_str());
  }
  StartView start;
  if (!ResolveStart(options, stateFolder, start, error)) {
    std::fprintf(stderr, "flyover: %s\n", error.c_str());
    return 2;
  }
  display::Display& display = display::GetDisplay();
  const bool displayPacing = options.pacing == Pacing::kDisplay;
  platform::SetWindowOptions(platform::WindowOptions{options.scale, options.fullscreen, displayPacing});
  // The window opens at the frame's size, the classic page's when it is to follow the window.
  display.followWindow = options.windowResolution;
  if (!options.windowResolution) {
    display.fixedWidth = options.pageWidth;
    display.fixedHeight = options.pageHeight;
  }
  if (!display.CreateDisplayWindow("Voxel", display.fixedWidth, display.fixedHeight)) {
    return 1;  // the user has been told why
  }

  terrain::TerrainRenderer& renderer = terrain::GetTerrainRenderer();
  renderer.camera = start.camera;
  renderer.fieldOfView = options.fieldOfView;
  renderer.display = &display;
  renderer.stopRequested.store(false);  // a run of its own, whatever one before asked
  renderer.keepHorizonFraction = displayPacing;  // the classic loop keeps the classic horizon keys

  Viewer running(renderer, display, std::move(start), options.terrain);
  viewer = &running;
  if (!path.empty()) running.paths.Play(std::move(path), options.loop);
  if (options.threads > 0) render::SetRenderThreads(options.threads);  // else the renderer's default
  platform::SetDisplayLossHandler(StopRenderThread);
  try {
    renderThread = std::thread(RenderThreadMain, std::cref(options), std::ref(running));
  } catch (const std::system_error&) {
    // No render thread: the window keeps its white page until it is closed.
  }
  display.listener = &running;

  platform::Message message;
  while (platform::GetMessage(message)) {
    platform::DispatchMessage(message);
  }

  StopRenderThread();
  if (renderer.frame != nullptr) {
    running.KeepLastView();  // the next start over this folder begins here
  }
  display.listener = nullptr;
  viewer = nullptr;
  return static_cast<int>(message.wParam);
}

}  // namespace app
