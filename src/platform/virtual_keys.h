// virtual_keys.h -- the key codes that key messages carry, whatever the window system calls them.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kVkPrior = 0x21;   // Page Up
constexpr uint32_t kVkNext = 0x22;    // Page Down
constexpr uint32_t kVkLeft = 0x25;
constexpr uint32_t kVkUp = 0x26;
constexpr uint32_t kVkRight = 0x27;
constexpr uint32_t kVkDown = 0x28;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkF9 = 0x78;

// Keys no binding uses; they pass through to show that unbound keys do nothing.
constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkSpace = 0x20;
constexpr uint32_t kVkEnd = 0x23;
constexpr uint32_t kVkHome = 0x24;
constexpr uint32_t kVkUnknown = 0xFF;  // a key the window system names but this table does not

}  // namespace platform
