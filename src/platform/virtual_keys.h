// virtual_keys.h -- the key codes that key messages carry, whatever the window system calls them,
// and the scan codes of the keys known by their place on the keyboard.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkControl = 0x11;
constexpr uint32_t kVkPrior = 0x21;   // Page Up
constexpr uint32_t kVkNext = 0x22;    // Page Down
constexpr uint32_t kVkLeft = 0x25;
constexpr uint32_t kVkUp = 0x26;
constexpr uint32_t kVkRight = 0x27;
constexpr uint32_t kVkDown = 0x28;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkAdd = 0x6B;       // the keypad's +
constexpr uint32_t kVkSubtract = 0x6D;  // the keypad's -
constexpr uint32_t kVkF1 = 0x70;
constexpr uint32_t kVkF3 = 0x72;
constexpr uint32_t kVkF6 = 0x75;
constexpr uint32_t kVkF9 = 0x78;
constexpr uint32_t kVkOemPlus = 0xBB;   // the key with = and +
constexpr uint32_t kVkOemMinus = 0xBD;  // the key with - and _
// Letters are their capitals ('A' to 'Z'), digits their characters ('0' to '9').

// Keys no binding uses; they pass through to show that unbound keys do nothing.
constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkSpace = 0x20;
constexpr uint32_t kVkEnd = 0x23;
constexpr uint32_t kVkHome = 0x24;
constexpr uint32_t kVkUnknown = 0xFF;  // a key the window system names but this table does not

// Scan codes (set 1) of the keys bound by their place: where W, A, S, D, Q and E lie on a US
// keyboard, both Shift keys and the number row.
constexpr uint32_t kScanQ = 0x10;
constexpr uint32_t kScanW = 0x11;
constexpr uint32_t kScanE = 0x12;
constexpr uint32_t kScanA = 0x1E;
constexpr uint32_t kScanS = 0x1F;
constexpr uint32_t kScanD = 0x20;
constexpr uint32_t kScanLeftShift = 0x2A;
constexpr uint32_t kScanRightShift = 0x36;
constexpr uint32_t kScan1 = 0x02;  // 1 to 9 follow on, 0x02 to 0x0A
constexpr uint32_t kScan9 = 0x0A;

}  // namespace platform
