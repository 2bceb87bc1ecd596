// key_codes.h -- SDL keys as the virtual-key codes that key messages carry.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

// The key's virtual-key code; keys without one give kVkUnknown, which nothing is bound to.
uint32_t VirtualKeyOf(SDL_Keycode key);

}  // namespace platform
