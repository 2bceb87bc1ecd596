// key_bindings.cpp -- the six bound keys and the flying keys.
#include "input/key_bindings.h"

#include "platform/virtual_keys.h"

namespace input {

void BuildKeyBindings(KeyBindings& map) {
  // Assignment through the index replaces an entry already there, so a second call on the same map
  // changes nothing.
  map[platform::kVkUp] = MoveForward;
  map[platform::kVkDown] = MoveBackward;
  map[platform::kVkLeft] = TurnLeft;
  map[platform::kVkRight] = TurnRight;
  map[platform::kVkPrior] = RaiseHorizon;
  map[platform::kVkNext] = LowerHorizon;
}

const KeyBindings& GetKeyBindings() {
  // The lambda fills a local map so that the table itself can be const; it runs on the first call
  // only, and later calls return the same object.
  static const KeyBindings table = [] {
    KeyBindings map;
    BuildKeyBindings(map);
    return map;
  }();
  return table;
}

const KeyBindings& GetScanBindings() {
  // A table apart from the virtual-key one, since both are keyed by plain numbers that could
  // collide. The two Shift entries share one action, and so one held state.
  static const KeyBindings table = {
      {platform::kScanW, FlyForward},  {platform::kScanS, FlyBackward},  {platform::kScanA, StrafeLeft},
      {platform::kScanD, StrafeRight}, {platform::kScanQ, Descend},      {platform::kScanE, Ascend},
      {platform::kScanLeftShift, Boost}, {platform::kScanRightShift, Boost},
  };
  return table;
}

}  // namespace input
