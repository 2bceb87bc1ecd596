// key_bindings.cpp -- the six bound keys.
#include "input/key_bindings.h"

#include "platform/virtual_keys.h"

namespace input {

void BuildKeyBindings(KeyBindings& map) {
  map[platform::kVkUp] = MoveForward;
  map[platform::kVkDown] = MoveBackward;
  map[platform::kVkLeft] = TurnLeft;
  map[platform::kVkRight] = TurnRight;
  map[platform::kVkPrior] = RaiseHorizon;
  map[platform::kVkNext] = LowerHorizon;
}

const KeyBindings& GetKeyBindings() {
  static const KeyBindings table = [] {
    KeyBindings map;
    BuildKeyBindings(map);
    return map;
  }();
  return table;
}

}  // namespace input
