// viewer.h -- the program's face to the window: every input goes on to the renderer's movement
// controller and asks for a frame; the window's visibility opens and shuts the frame gate.
#pragma once

#include "app/frame_gate.h"
#include "app/path_flight.h"
#include "input/input_listener.h"

namespace terrain {
class TerrainRenderer;
}

namespace app {

class Viewer final : public input::InputListener {
 public:
  explicit Viewer(terrain::TerrainRenderer& renderer) : renderer_(renderer) {}
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // User-interface thread, from the window procedure.
  void OnKey(input::CameraAction action, bool pressed) override;
  void ReleaseAllKeys() override;
  void OnLook(int32_t dx, int32_t dy) override;
  void OnSpeedStep(int32_t steps) override;
  void OnGamepad(uintptr_t control, intptr_t value) override;
  void OnCommand(input::ViewerCommand command, int32_t place) override;
  void OnWindowShown(bool shown) override;
  void OnWindowTouched() override;

  FrameGate gate;
  PathFlight paths;

 private:
  terrain::TerrainRenderer& renderer_;
};

}  // namespace app
