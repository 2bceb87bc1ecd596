// key_bindings.h -- the fixed tables from key to movement action: the six keys by their
// virtual-key code, and the flying keys by their scan code, that is by their place.
#pragma once

#include <cstdint>
#include <map>

#include "input/camera_action.h"

namespace input {

using KeyBindings = std::map<uint32_t, CameraAction>;

// Fills an empty table with the six bindings.
void BuildKeyBindings(KeyBindings& map);

// The program-wide table, built on first use and read-only afterwards. User-interface thread only.
const KeyBindings& GetKeyBindings();

// From scan code (messages.h, ScanCodeOf) to action: W, S, A, D, Q and E by their place on the
// keyboard, and both Shift keys. User-interface thread only, read-only.
const KeyBindings& GetScanBindings();

}  // namespace input
