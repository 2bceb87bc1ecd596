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
    const Clock::time_point start = Clock::now();
    if (!DrawFrame(viewer, renderer)) break;
    viewer.FrameDrawn(start, Clock::now(), true);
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
    if (!gate.WaitForFrame(moving, viewer.NextOverlayChange())) {
      if (gate.Stopped()) break;
      viewer.RefreshOverlay();  // a notice has had its moment: only the text changes
      continue;
    }
    Clock::time_point due = Clock::now();
    if (!first) {
      const platform::DisplayTiming timing = platform::GetDisplayTiming(display.window);
      due = pacer.NextStart(start, end, timing);
      gate.SleepUntil(due);
      display.WaitForPaint(Clock::now() + kPaintWait);
      // A wake a little late keeps the frame's slot, so the lateness does not add up from frame to
      // frame; a frame later than an interval starts a new run of slots.
      if (Clock::now() - due >= pacer.Interval(timing)) due = Clock::now();
    }
    if (gate.Stopped()) break;
    start = due;
    display.FitPages();
    const Clock::time_point begun = Clock::now();
    if (!DrawFrame(viewer, renderer)) break;
    end = Clock::now();
    viewer.FrameDrawn(begun, end, moving);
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
