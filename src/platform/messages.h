// messages.h -- the window messages the platform delivers to a window procedure, with their codes.
#pragma once

#include <cstdint>

namespace platform {

struct Window;

constexpr uint32_t kWmCreate = 0x0001;    // sent during CreateWindow, before it returns
constexpr uint32_t kWmDestroy = 0x0002;   // sent during DestroyWindow, while the window still exists
constexpr uint32_t kWmSize = 0x0005;      // the window's size or state changed: wParam a kSize code
constexpr uint32_t kWmActivate = 0x0006;  // focus gained (wParam kWaActive) or lost (kWaInactive)
constexpr uint32_t kWmPaint = 0x000F;     // part of the window needs drawing; see paint.h
constexpr uint32_t kWmClose = 0x0010;     // close box, Alt+F4 or SIGTERM; the default destroys the window
constexpr uint32_t kWmQuit = 0x0012;      // never dispatched: GetMessage returns false on it
constexpr uint32_t kWmKeyDown = 0x0100;   // wParam a virtual-key code; auto-repeat sends more of these
constexpr uint32_t kWmKeyUp = 0x0101;     // wParam a virtual-key code

constexpr uintptr_t kSizeRestored = 0;
constexpr uintptr_t kSizeMinimized = 1;
constexpr uintptr_t kSizeMaximized = 2;

constexpr uintptr_t kWaInactive = 0;
constexpr uintptr_t kWaActive = 1;

// lParam of a key-down that repeats a held key: the key was already down.
constexpr intptr_t kKeyWasDown = intptr_t{1} << 30;

struct Message {
  Window* window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Called on the user-interface thread for every message of its window; returns the message result.
using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace platform
