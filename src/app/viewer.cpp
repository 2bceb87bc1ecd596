// viewer.cpp -- inputs handed on, each with its frame; the overlay keys, the places and the readout.
#include "app/viewer.h"

#include <cstdio>

#include "display/display.h"
#include "platform/messages.h"
#include "render/ground_follow.h"
#include "terrain/terrain_renderer.h"

namespace app {

// Each input handler passes its event to the renderer and then asks the gate for a frame, since
// the render thread may be waiting for one to be wanted. Text takes one route to the picture: hud_
// is changed first, then RefreshOverlay hands its current text to display_. Handlers run on the
// user-interface thread and FrameDrawn on the render thread, which alone touches rate_, while
// places_ belongs to the former. The start's camera is not used here, so the renderer must already
// have it.
Viewer::Viewer(terrain::TerrainRenderer& renderer, display::Display& display, StartView start,
               std::filesystem::path terrain)
    : renderer_(renderer),
      display_(display),
      hud_(std::move(start.georeference)),
      placesFile_(std::move(start.placesFile)),
      terrain_(std::move(terrain)),
      places_(std::move(start.places)) {}

void Viewer::OnKey(input::CameraAction action, bool pressed) {
  renderer_.OnKey(action, pressed);
  // Told after the renderer has the key, so that it sees the held state this key leaves.
  paths.NoteInput(renderer_);
  gate.Ask();
}

void Viewer::ReleaseAllKeys() {
  renderer_.ReleaseAllKeys();
  gate.Ask();
}

void Viewer::OnLook(int32_t dx, int32_t dy) {
  renderer_.OnLook(dx, dy);
  paths.TakeOver();  // a look moves the view at once, without a held state to see
  gate.Ask();
}

void Viewer::OnSpeedStep(int32_t steps) {
  renderer_.OnSpeedStep(steps);
  // The speed is read back after the step, so the notice shows what is now in force; Notice also
  // asks for the frame.
  Notice(SpeedNotice(input::SpeedFactor(renderer_.CurrentSpeedStep())));
}

void Viewer::OnGamepad(uintptr_t control, intptr_t value) {
  renderer_.OnGamepad(control, value);
  if ((control == platform::kPadSlower || control == platform::kPadFaster) && value != 0) {
    Notice(SpeedNotice(input::SpeedFactor(renderer_.CurrentSpeedStep())));
  }
  paths.NoteInput(renderer_);
  gate.Ask();
}

void Viewer::OnCommand(input::ViewerCommand command, int32_t place) {
  const std::string number = std::to_string(place);
  switch (command) {
    case input::ViewerCommand::kToggleKeys:
      hud_.ToggleKeys();
      RefreshOverlay();
      return;
    case input::ViewerCommand::kToggleReadout:
      hud_.ToggleReadout();
      RefreshOverlay();
      return;
    case input::ViewerCommand::kToggleRecording:
      paths.ToggleRecording();
      gate.Ask();
      return;
    case input::ViewerCommand::kKeepPlace:
      // `place` counts from 1, so place 3 is kept[2]; the index is not checked here, and the
      // caller must keep it in range. Memory is set before the file, so the place can be flown to
      // in this run even if writing fails.
      places_.kept[static_cast<size_t>(place - 1)] = renderer_.CurrentCamera();
      WritePlacesFile();
      Notice("place " + number + " kept");
      return;
    case input::ViewerCommand::kFlyToPlace:
      if (const auto& kept = places_.kept[static_cast<size_t>(place - 1)]) {
        paths.TakeOver();  // the flight to the place is the user's own
        renderer_.FlyTo(*kept);
        Notice("flying to place " + number);
      } else {
        Notice("no place " + number + " yet: Ctrl+" + number + " keeps one");
      }
      return;
  }
}

void Viewer::OnWindowShown(bool shown) { gate.SetShown(shown); }

void Viewer::OnWindowTouched() { gate.Ask(); }

void Viewer::Notice(const std::string& text) {
  hud_.Notice(text, Clock::now());
  RefreshOverlay();
  gate.Ask();  // the render thread's wait learns when the notice goes
}

void Viewer::FrameDrawn(Clock::time_point start, Clock::time_point end, bool moving) {
  // Clearing comes before adding, so this frame's start remains as the first one of a new series.
  if (!moving) rate_.Clear();  // a frame for one input is no rate at all
  rate_.Add(start);
  Readout readout;
  readout.view = renderer_.view;
  readout.ground = static_cast<float>(
      render::GroundUnder(renderer_, static_cast<int32_t>(readout.view.x), static_cast<int32_t>(readout.view.y)));
  readout.speedFactor = input::SpeedFactor(renderer_.CurrentSpeedStep());
  readout.framesPerSecond = rate_.PerSecond();
  // Time spent within the frame, not between frames: starts 20 ms apart with 5 ms of drawing give
  // 5 here.
  readout.frameMs = std::chrono::duration<double, std::milli>(end - start).count();
  hud_.FrameDrawn(readout);
  if (hud_.TextChanged(Clock::now())) RefreshOverlay();  // else the text stays, and is not made again
}

void Viewer::RefreshOverlay() { display_.SetOverlayText(hud_.Text(Clock::now())); }

Clock::time_point Viewer::NextOverlayChange() { return hud_.NextChange(Clock::now()); }

void Viewer::KeepLastView() {
  places_.last = renderer_.CurrentCamera();
  WritePlacesFile();
}

void Viewer::WritePlacesFile() {
  std::string error;
  // The write comes before the placesFailed_ test, so it is tried again at every call and only the
  // message is held back.
  if (placesFile_ && !WritePlaces(*placesFile_, terrain_, places_, error) && !placesFailed_) {
    std::fprintf(stderr, "The places cannot be kept: %s\n", error.c_str());
    placesFailed_ = true;
  }
}

}  // namespace app
