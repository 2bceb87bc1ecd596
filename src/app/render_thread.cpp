// render_thread.cpp -- loading, then the frame loop: paced to the display and idle while nothing
// moves, or the classic loop with its 10 ms pause.
#include "app/render_thread.h"

#include <cstdio>
#include <string>

#include "app/default_terrain.h"
#include "app/frame_pacer.h"
#include "display/display.h"
#include "platform/ticks.h"
#include "render/frame_driver.h"
#include "terrain/terrain_renderer.h"

namespace app {

namespace {

using Clock = FramePacer::Clock;

// A paint that has not come by then has been lost: the frame after it goes ahead.
constexpr auto kPaintWait = std::chrono::milliseconds(100);

void ShowInitializationError(display::Display& display, const std::string& line) {
  std::string text = kInitializationError;
  if (!line.empty()) text += "\n" + line;
  display.SetStatusText(text.c_str());
}

// One frame, with the camera paths flown and recorded around it.
bool DrawFrame(Viewer& viewer, terrain::TerrainRenderer& renderer) {
  viewer.paths.BeforeFrame(renderer);
  if (!render::RenderFrame(renderer)) return false;
  viewer.paths.AfterFrame(renderer);
  return true;
}

// Frames back to back with a 10 ms pause, whatever happens.
void ClassicFrames(Viewer& viewer, terrain::TerrainRenderer& renderer, display::Display& display) {
  while (!renderer.stopRequested.load()) {
    display.FitPages();  // a change of size takes effect between frames; the renderer follows the pages
    if (!DrawFrame(viewer, renderer)) break;
    display.Flip();
    platform::SleepMs(10);  // with no lock held
  }
}

// A frame when one is wanted, started no sooner than the pacer allows and not before the last one
// has been painted; while nothing moves and nothing asks, none at all.
void PacedFrames(const ViewerOptions& options, Viewer& viewer, terrain::TerrainRenderer& renderer,
                 display::Display& display) {
  const FramePacer pacer(options.pacing, options.fps);
  FrameGate& gate = viewer.gate;
  Clock::time_point start{};
  Clock::time_point end{};
  bool first = true;
  while (!renderer.stopRequested.load()) {
    const bool moving = renderer.IsMoving() || !renderer.groundSettled || viewer.paths.Active();
    if (!gate.WaitForFrame(moving, Clock::time_point::max())) break;  // stopped
    if (!first) {
      gate.SleepUntil(pacer.NextStart(start, end, platform::GetDisplayTiming(display.window)));
      display.WaitForPaint(Clock::now() + kPaintWait);
    }
    if (gate.Stopped()) break;
    start = Clock::now();
    display.FitPages();
    if (!DrawFrame(viewer, renderer)) break;
    end = Clock::now();
    display.Flip();
    first = false;
  }
}

}  // namespace

void RenderThreadMain(const ViewerOptions& options, Viewer& viewer) {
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

  if (options.pacing == Pacing::kClassic) {
    ClassicFrames(viewer, renderer, display);
  } else {
    PacedFrames(options, viewer, renderer, display);
  }
  viewer.paths.FramesEnded();
  display.SetStatusText(kDrawingError);
}

}  // namespace app
