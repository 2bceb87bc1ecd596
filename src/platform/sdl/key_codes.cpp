// key_codes.cpp -- the translation from SDL key codes to virtual-key codes.
#include "platform/sdl/key_codes.h"

#include "platform/virtual_keys.h"

namespace platform {

uint32_t VirtualKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return kVkUp;
    case SDLK_DOWN: return kVkDown;
    case SDLK_LEFT: return kVkLeft;
    case SDLK_RIGHT: return kVkRight;
    case SDLK_PAGEUP: return kVkPrior;
    case SDLK_PAGEDOWN: return kVkNext;
    case SDLK_ESCAPE: return kVkEscape;
    case SDLK_F9: return kVkF9;
    case SDLK_HOME: return kVkHome;
    case SDLK_END: return kVkEnd;
    case SDLK_SPACE: return kVkSpace;
    case SDLK_RETURN: return kVkReturn;
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<uint32_t>('A' + (key - SDLK_a));  // letters are their capitals
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<uint32_t>(key);
  }
  return kVkUnknown;
}

}  // namespace platform
