// camera_action.h -- the movement actions, numbered as the key state arrays are indexed.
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
  // The flying keys beyond the six: held like them and applied for the time they are held.
  FlyForward = 6,
  FlyBackward = 7,
  StrafeLeft = 8,
  StrafeRight = 9,
  Descend = 10,  // the eye's height above the ground
  Ascend = 11,
  Boost = 12,    // while held, every move and climb goes four times as fast
};

constexpr int kActionCount = 13;

}  // namespace input
