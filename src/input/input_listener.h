// input_listener.h -- what crosses from the window to the program: keys, the pointer, the game
// controller and the window's own state. Called on the user-interface thread by the window
// procedure; the operations after the first two do nothing unless the listener cares.
#pragma once

#include <cstdint>

#include "input/camera_action.h"

namespace input {

enum class ViewerCommand {
  kToggleKeys,     // F1: the keys over the picture
  kToggleReadout,  // F3: where the eye is, its speed, the frame rate
  kKeepPlace,      // Ctrl+1 to Ctrl+9: keep the view as place 1 to 9
  kFlyToPlace,     // 1 to 9: fly back to a kept place
  kToggleRecording,  // F6: record the flight as a camera path, or stop and save it
};

class InputListener {
 public:
  virtual void OnKey(CameraAction action, bool pressed) = 0;  // a bound key's press or release
  virtual void ReleaseAllKeys() = 0;                          // focus gained or lost

  // The view turned by `dx` and tilted by `dy` pointer pixels (right and down positive).
  virtual void OnLook(int32_t /*dx*/, int32_t /*dy*/) {}
  // The flying speed `steps` quarter doublings faster (negative: slower).
  virtual void OnSpeedStep(int32_t /*steps*/) {}
  // A control of a game controller has a new value (platform::GamepadControl, messages.h).
  virtual void OnGamepad(uintptr_t /*control*/, intptr_t /*value*/) {}
  // `place` is 1 to 9 for the two place commands, 0 otherwise.
  virtual void OnCommand(ViewerCommand /*command*/, int32_t /*place*/) {}
  // The window can (true) or cannot (false: minimised, hidden, wholly covered) be seen.
  virtual void OnWindowShown(bool /*shown*/) {}
  // The pointer moved or the window changed size: what is shown may have to be drawn again.
  virtual void OnWindowTouched() {}

 protected:
  ~InputListener() = default;  // nothing is ever deleted through this interface
};

}  // namespace input
