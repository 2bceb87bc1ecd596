// key_codes.h -- SDL keys as the virtual-key codes and the key message lParam that key messages carry.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

// The key's virtual-key code; keys without one give kVkUnknown, which nothing is bound to.
uint32_t VirtualKeyOf(SDL_Keycode key);

// The lParam of a key message for the key at `place`: its set-1 scan code, as the keyboard sends
// it, with the extended bit, and the repeat bit when `repeat` is set. A key the table does not
// know has scan code 0.
intptr_t KeyParameterOf(SDL_Scancode place, bool repeat);

}  // namespace platform
