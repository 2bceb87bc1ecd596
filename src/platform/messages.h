// messages.h -- the window messages the platform delivers to a window procedure, with their codes.
// Codes and meanings are Win32's wherever Win32 has the message, so the Win32 window passes its
// own messages on unchanged and every other variant delivers the same ones.
#pragma once

#include <cstdint>

namespace platform {

struct Window;

constexpr uint32_t kWmCreate = 0x0001;    // sent during CreateWindow, before it returns
constexpr uint32_t kWmDestroy = 0x0002;   // sent during DestroyWindow, while the window still exists
constexpr uint32_t kWmSize = 0x0005;      // wParam kSizeRestored, kSizeMinimized or kSizeMaximized; lParam the window's pixels (PackPoint)
constexpr uint32_t kWmActivate = 0x0006;  // focus gained (wParam kWaActive) or lost (kWaInactive)
constexpr uint32_t kWmPaint = 0x000F;     // part of the window needs drawing; see paint.h
constexpr uint32_t kWmClose = 0x0010;     // close box, Alt+F4 or SIGTERM; the default destroys the window
constexpr uint32_t kWmQuit = 0x0012;      // never dispatched: GetMessage returns false on it
constexpr uint32_t kWmShowWindow = 0x0018;  // wParam 1: the window can be seen again; 0: it is hidden or wholly covered
constexpr uint32_t kWmInput = 0x00FF;     // relative pointer motion while the mouse is captured; lParam PackPoint(dx, dy)
constexpr uint32_t kWmKeyDown = 0x0100;   // wParam a virtual-key code; lParam its scan code (ScanCodeOf); auto-repeat sends more
constexpr uint32_t kWmKeyUp = 0x0101;     // wParam a virtual-key code; lParam its scan code
constexpr uint32_t kWmMouseMove = 0x0200;   // wParam kMkLButton while the left button is down; lParam PackPoint(x, y)
constexpr uint32_t kWmLButtonDown = 0x0201; // lParam PackPoint(x, y), client pixels of the page
constexpr uint32_t kWmLButtonUp = 0x0202;
constexpr uint32_t kWmMouseWheel = 0x020A;  // WheelDeltaOf(wParam): kWheelDelta per notch, positive away from the user
// Win32 has no message for a game controller; this one lies in the range Win32 leaves to programs.
constexpr uint32_t kWmGamepad = 0x8001;   // wParam a GamepadControl, lParam its new value

constexpr uintptr_t kWaInactive = 0;
constexpr uintptr_t kWaActive = 1;

constexpr uintptr_t kSizeRestored = 0;
constexpr uintptr_t kSizeMinimized = 1;
constexpr uintptr_t kSizeMaximized = 2;

constexpr uintptr_t kMkLButton = 0x0001;
constexpr int32_t kWheelDelta = 120;

// lParam of a key message: the scan code in bits 16 to 23 (set 1, as the keyboard sends it, so a
// key is known by its place whatever the layout), bit 24 for the keys of the extended set, and
// bit 30 when a key-down repeats a held key.
constexpr intptr_t kKeyExtended = intptr_t{1} << 24;
constexpr intptr_t kKeyWasDown = intptr_t{1} << 30;

constexpr uint32_t ScanCodeOf(intptr_t lParam) { return static_cast<uint32_t>(lParam >> 16) & 0xFF; }
constexpr intptr_t KeyLParam(uint32_t scanCode, bool extended, bool repeat) {
  return static_cast<intptr_t>(scanCode & 0xFF) << 16 | (extended ? kKeyExtended : 0) | (repeat ? kKeyWasDown : 0);
}

// Two signed 16-bit values in one lParam, x in the low word, as Win32 packs a point. Win32's
// WM_INPUT carries a handle instead: the Win32 window reads the raw motion and hands it on in
// this form.
constexpr intptr_t PackPoint(int32_t x, int32_t y) {
  return static_cast<intptr_t>(static_cast<uint16_t>(x) | static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
}
constexpr int32_t PointX(intptr_t lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
constexpr int32_t PointY(intptr_t lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }

// The signed high word of a wheel message's wParam.
constexpr int32_t WheelDeltaOf(uintptr_t wParam) { return static_cast<int16_t>((wParam >> 16) & 0xFFFF); }
constexpr uintptr_t WheelWParam(int32_t delta) { return static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16; }

// The controls of a game controller as kWmGamepad names them. Sticks go from -32768 to 32767
// (right and down positive), triggers from 0 to 32767, buttons are 1 while held and 0 after.
enum GamepadControl : uintptr_t {
  kPadLeftX = 0,
  kPadLeftY = 1,
  kPadRightX = 2,
  kPadRightY = 3,
  kPadLeftTrigger = 4,
  kPadRightTrigger = 5,
  kPadBoost = 6,   // the south face button (A, cross)
  kPadSlower = 7,  // the left shoulder button
  kPadFaster = 8,  // the right shoulder button
};
constexpr int32_t kPadAxisCount = 6;

struct Message {
  Window* window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Called on the user-interface thread for every message of its window; returns the message result.
using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace platform
