// viewer.h -- the program's face to the window: every input goes on to the renderer's movement
// controller and asks for a frame; the window's visibility opens and shuts the frame gate; the
// overlay keys, the places and the readout are kept here.
#pragma once

#include <filesystem>
#include <optional>

#include "app/frame_gate.h"
#include "app/hud.h"
#include "app/path_flight.h"
#include "app/places.h"
#include "app/start_view.h"
#include "input/input_listener.h"

namespace display {
struct Display;
}
namespace terrain {
class TerrainRenderer;
}

namespace app {

class Viewer final : public input::InputListener {
 public:
  // `terrain` is the folder flown over, whose places `start` has read.
  Viewer(terrain::TerrainRenderer& renderer, display::Display& display, StartView start,
         std::filesystem::path terrain);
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

  // Render thread, after each frame, which ran from `start` to `end` and was drawn because
  // something moves (or for a single input): the readout's figures and the text over the picture.
  void FrameDrawn(Clock::time_point start, Clock::time_point end, bool moving);
  // Render thread, between frames: the text over the picture as of now, and when it next changes
  // by itself.
  void RefreshOverlay();
  Clock::time_point NextOverlayChange();

  // User-interface thread, once the render thread has ended over a loaded terrain: the view is
  // kept as the folder's last one, where the next start over it begins.
  void KeepLastView();

  FrameGate gate;
  PathFlight paths;

 private:
  void Notice(const std::string& text);
  void WritePlacesFile();

  terrain::TerrainRenderer& renderer_;
  display::Display& display_;
  Hud hud_;
  FrameRate rate_;                                // render thread only
  std::optional<std::filesystem::path> placesFile_;
  std::filesystem::path terrain_;
  Places places_;                                 // user-interface thread only
  bool placesFailed_ = false;                     // said once, not at every place kept
};

}  // namespace app
