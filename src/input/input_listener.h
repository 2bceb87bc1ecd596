// input_listener.h -- the one call that crosses from the window to the renderer.
#pragma once

#include "input/camera_action.h"

namespace input {

// Called on the user-interface thread by the window procedure.
class InputListener {
 public:
  virtual void OnKey(CameraAction action, bool pressed) = 0;  // a bound key's press or release
  virtual void ReleaseAllKeys() = 0;                          // focus gained or lost

 protected:
  ~InputListener() = default;  // nothing is ever deleted through this interface
};

}  // namespace input
