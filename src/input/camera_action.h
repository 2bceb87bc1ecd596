// camera_action.h -- the six movement actions, numbered as the key state arrays are indexed.
#pragma once

#include <cstdint>

namespace input {

using CameraAction = int32_t;

enum : CameraAction {
  MoveForward = 0,
  MoveBackward = 1,
  TurnLeft = 2,
  TurnRight = 3,
  RaiseHorizon = 4,
  LowerHorizon = 5,
};

constexpr int kActionCount = 6;

}  // namespace input
