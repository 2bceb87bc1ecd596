// render_thread.cpp -- loading, then the frame loop with its flip, repaint and 10 ms pause, and no
// frames while the window is minimised.
#include "app/render_thread.h"

#include <cstdio>
#include <string>

#include "app/default_terrain.h"
#include "display/display.h"
#include "platform/ticks.h"
#include "render/frame_driver.h"
#include "terrain/terrain_renderer.h"

namespace app {

namespace {

void ShowInitializationError(display::Display& display, const std::string& line) {
  std::string text = kInitializationError;
  if (!line.empty()) text += "\n" + line;
  display.SetStatusText(text.c_str());
}

}  // namespace

void RenderThreadMain(const ViewerOptions& options) {
  terrain::TerrainRenderer& renderer = terrain::GetTerrainRenderer();
  display::Display& display = display::GetDisplay();

  if (options.defaultTerrain) {
    std::string error;
    switch (MakeDefaultTerrainIfMissing(options.terrain, renderer.stopRequested, display, error)) {
      case MakeOutcome::kAbandoned:
        return;  // the program is closing
      case MakeOutcome::kFailed:
        std::fprintf(stderr, "%s\n", error.c_str());
        ShowInitializationError(display, error);
        return;
      case MakeOutcome::kPresent:
      case MakeOutcome::kMade:
        break;
    }
  }
  if (!renderer.LoadTerrain(options.terrain)) {
    if (!renderer.stopRequested.load()) {  // an abandoned load has nobody left to tell
      ShowInitializationError(display, renderer.loadError);
    }
    return;
  }
  display.SetStatusText(nullptr);

  while (!renderer.stopRequested.load() && render::RenderFrame(renderer)) {
    display.Flip();
    platform::SleepMs(10);  // with no lock held
    display.WaitWhileMinimised(renderer.stopRequested);
  }
  display.SetStatusText(kDrawingError);
}

}  // namespace app
