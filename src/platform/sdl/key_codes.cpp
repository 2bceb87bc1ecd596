// key_codes.cpp -- the translation from SDL keys to virtual-key codes and scan codes.
#include "platform/sdl/key_codes.h"

#include "platform/messages.h"
#include "platform/virtual_keys.h"

namespace platform {
namespace {

// One key's place on the keyboard and what set 1 calls it. The code alone does not identify a key:
// Return and the keypad's Enter are both 0x1C, and `extended` tells them apart.
struct ScanCode {
  SDL_Scancode place;
  uint8_t code;
  bool extended;
};

// SDL numbers the keys by their USB usage; the keyboard's own set-1 codes differ. Letters and the
// number row are handled apart below.
constexpr ScanCode kScanCodes[] = {
    {SDL_SCANCODE_RETURN, 0x1C, false},     {SDL_SCANCODE_ESCAPE, 0x01, false},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false},  {SDL_SCANCODE_TAB, 0x0F, false},
    {SDL_SCANCODE_SPACE, 0x39, false},      {SDL_SCANCODE_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, 0x0D, false},     {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false}, {SDL_SCANCODE_BACKSLASH, 0x2B, false},
    {SDL_SCANCODE_SEMICOLON, 0x27, false},  {SDL_SCANCODE_APOSTROPHE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0x29, false},      {SDL_SCANCODE_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0x34, false},     {SDL_SCANCODE_SLASH, 0x35, false},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, false},   {SDL_SCANCODE_F11, 0x57, false},
    {SDL_SCANCODE_F12, 0x58, false},        {SDL_SCANCODE_INSERT, 0x52, true},
    {SDL_SCANCODE_HOME, 0x47, true},        {SDL_SCANCODE_PAGEUP, 0x49, true},
    {SDL_SCANCODE_DELETE, 0x53, true},      {SDL_SCANCODE_END, 0x4F, true},
    {SDL_SCANCODE_PAGEDOWN, 0x51, true},    {SDL_SCANCODE_RIGHT, 0x4D, true},
    {SDL_SCANCODE_LEFT, 0x4B, true},        {SDL_SCANCODE_DOWN, 0x50, true},
    {SDL_SCANCODE_UP, 0x48, true},          {SDL_SCANCODE_KP_DIVIDE, 0x35, true},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, false}, {SDL_SCANCODE_KP_MINUS, 0x4A, false},
    {SDL_SCANCODE_KP_PLUS, 0x4E, false},    {SDL_SCANCODE_KP_ENTER, 0x1C, true},
    {SDL_SCANCODE_LCTRL, 0x1D, false},      {SDL_SCANCODE_LSHIFT, 0x2A, false},
    {SDL_SCANCODE_LALT, 0x38, false},       {SDL_SCANCODE_RCTRL, 0x1D, true},
    {SDL_SCANCODE_RSHIFT, 0x36, false},     {SDL_SCANCODE_RALT, 0x38, true},
};

// The letters' set-1 codes, a to z.
constexpr uint8_t kLetterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Tries the three runs where SDL's numbering is consecutive, then searches the table for the rest.
// Code 0 in the result means the key is not known.
ScanCode SetOneCode(SDL_Scancode place) {
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) {
    // SDL's letter places run from A to Z, but set 1 follows the rows of the keyboard, hence a
    // lookup: C is index 2 and gives 0x2E.
    return {place, kLetterCodes[place - SDL_SCANCODE_A], false};
  }
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_0) {  // 1 to 9, then 0, as on the keyboard
    // SDL puts 0 right after 9, just as set 1 does: 1 gives 0x02, 9 gives 0x0A and 0 gives 0x0B.
    return {place, static_cast<uint8_t>(0x02 + (place - SDL_SCANCODE_1)), false};
  }
  // The run ends at F10 (0x3B + 9 = 0x44); F11 and F12 do not follow on in set 1, so they stand in
  // the table.
  if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F10) {
    return {place, static_cast<uint8_t>(0x3B + (place - SDL_SCANCODE_F1)), false};
  }
  for (const ScanCode& known : kScanCodes) {
    if (known.place == place) return known;
  }
  return {place, 0, false};
}

}  // namespace

// Works from the keycode, which follows the user's keyboard layout, while KeyParameterOf works
// from the physical place. On another layout the two can therefore speak of different letters for
// one key press.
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
    // Left and right become one code here; the side can still be told from the lParam, where right
    // Shift has its own scan code and right Ctrl the extended bit.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return kVkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return kVkControl;
    case SDLK_F1: return kVkF1;
    case SDLK_F3: return kVkF3;
    case SDLK_F6: return kVkF6;
    // Layouts differ in whether this key gives plus or equals when pressed without Shift, so both
    // count as the one key.
    case SDLK_PLUS:
    case SDLK_EQUALS: return kVkOemPlus;
    case SDLK_MINUS: return kVkOemMinus;
    case SDLK_KP_PLUS: return kVkAdd;
    case SDLK_KP_MINUS: return kVkSubtract;
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    // SDL's letter keycodes are the lowercase characters, so 'g' is 'A' + 6, which is 'G'.
    return static_cast<uint32_t>('A' + (key - SDLK_a));  // letters are their capitals
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    // A digit's keycode is its character, which is also its virtual-key code: 7 is 0x37 in both.
    return static_cast<uint32_t>(key);
  }
  return kVkUnknown;
}

// Right Ctrl, for example, packs code 0x1D with the extended bit set. The result does not depend
// on VirtualKeyOf: a key such as F2 is kVkUnknown there and still has its scan code here.
intptr_t KeyParameterOf(SDL_Scancode place, bool repeat) {
  const ScanCode code = SetOneCode(place);
  return KeyLParam(code.code, code.extended, repeat);
}

}  // namespace platform
