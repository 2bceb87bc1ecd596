// key_bindings.h -- the fixed table from virtual-key code to movement action.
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

}  // namespace input
