// viewer.cpp -- inputs handed on, each with its frame.
#include "app/viewer.h"

#include "terrain/terrain_renderer.h"

namespace app {

void Viewer::OnKey(input::CameraAction action, bool pressed) {
  renderer_.OnKey(action, pressed);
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
  gate.Ask();
}

void Viewer::OnGamepad(uintptr_t control, intptr_t value) {
  renderer_.OnGamepad(control, value);
  paths.NoteInput(renderer_);
  gate.Ask();
}

void Viewer::OnCommand(input::ViewerCommand command, int32_t /*place*/) {
  switch (command) {
    case input::ViewerCommand::kToggleRecording:
      paths.ToggleRecording();
      gate.Ask();
      return;
    default:
      return;
  }
}

void Viewer::OnWindowShown(bool shown) { gate.SetShown(shown); }

void Viewer::OnWindowTouched() { gate.Ask(); }

}  // namespace app
