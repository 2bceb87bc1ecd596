// movement_controller.h -- held keys move and turn the live camera at fixed rates per second.
#pragma once

#include <cstdint>
#include <mutex>

#include "input/camera_action.h"
#include "input/camera_state.h"
#include "input/input_listener.h"

namespace input {

// The camera's position is kept within [kWrapMargin, size + kWrapMargin] on each axis, so that the
// tile gather's window, reaching that far behind the camera, starts at a coordinate of 0 or more.
inline constexpr double kWrapMargin = 5000.0;

// Where the controller reads the tick count. Tests drive it with exact ticks.
using TickSource = uint32_t (*)();

class MovementController : public InputListener {
 public:
  MovementController();

  // User-interface thread, from the window procedure. Both take `lock`.
  void OnKey(CameraAction action, bool pressed) override;
  void ReleaseAllKeys() override;

  // Render thread, first thing in every frame. Takes `lock`, applies every held key for the time
  // since its stamp, wraps the position into [kWrapMargin, size + kWrapMargin] and returns a copy
  // of `camera`.
  // A size that is not positive skips the wrap, which would never end.
  CameraState UpdateCamera(int32_t mapWidth, int32_t mapHeight);

  // Applies one action for `elapsedMs` to `camera`. The caller holds `lock`.
  void ApplyAction(CameraAction action, uint32_t elapsedMs);

  CameraState camera{};             // the live camera; guarded by `lock`
  bool keyDown[kActionCount]{};     // per action: its key is held; guarded by `lock`
  uint32_t keyTime[kActionCount]{}; // per action: tick up to which it has been applied; guarded by `lock`
  std::mutex lock;
  TickSource tickCount;             // the platform's tick count unless a test replaces it
};

}  // namespace input
