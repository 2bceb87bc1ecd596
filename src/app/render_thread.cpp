// render_thread.cpp -- loading, then the frame loop with its flip, repaint and 10 ms pause.
#include "app/render_thread.h"

#include <string>

#include "display/display.h"
#include "platform/ticks.h"
#include "render/frame_driver.h"
#include "terrain/terrain_renderer.h"

namespace app {

void RenderThreadMain() {
  terrain::TerrainRenderer& renderer = terrain::GetTerrainRenderer();
  display::Display& display = display::GetDisplay();

  if (!renderer.LoadTerrain(".")) {
    if (!renderer.stopRequested.load()) {  // an abandoned load has nobody left to tell
      std::string text = kInitializationError;
      if (!renderer.loadError.empty()) {
        text += "\n" + renderer.loadError;
      }
      display.SetStatusText(text.c_str());
    }
    return;
  }
  display.SetStatusText(nullptr);

  while (render::RenderFrame(renderer)) {
    display.Flip();
    platform::SleepMs(10);  // with no lock held
  }
  display.SetStatusText(kDrawingError);
}

}  // namespace app
