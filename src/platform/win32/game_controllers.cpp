// game_controllers.cpp -- the four XInput slots: the connected ones read at every tick, the empty
// ones looked at every two seconds (XInput takes long to say that a slot is empty).
#include "platform/win32/game_controllers.h"

#include <algorithm>

#include "platform/ticks.h"

namespace platform {
namespace {

constexpr uint32_t kProbeEveryMs = 2000;

// A stick from -32768 to 32767, right and down positive: XInput's up is positive.
intptr_t Down(SHORT up) { return std::min<intptr_t>(32767, -static_cast<intptr_t>(up)); }

// A trigger from 0 to 32767: XInput's go to 255.
intptr_t Trigger(BYTE value) { return static_cast<intptr_t>(value) * 32767 / 255; }

intptr_t Button(WORD buttons, WORD button) { return (buttons & button) != 0 ? 1 : 0; }

void Report(Window* window, GamepadSlot& slot, uintptr_t control, intptr_t value) {
  if (slot.reported[control] != value) {
    slot.reported[control] = value;
    window->proc(window, kWmGamepad, control, value);
  }
}

void ReportState(Window* window, GamepadSlot& slot, const XINPUT_GAMEPAD& pad) {
  Report(window, slot, kPadLeftX, pad.sThumbLX);
  Report(window, slot, kPadLeftY, Down(pad.sThumbLY));
  Report(window, slot, kPadRightX, pad.sThumbRX);
  Report(window, slot, kPadRightY, Down(pad.sThumbRY));
  Report(window, slot, kPadLeftTrigger, Trigger(pad.bLeftTrigger));
  Report(window, slot, kPadRightTrigger, Trigger(pad.bRightTrigger));
  Report(window, slot, kPadBoost, Button(pad.wButtons, XINPUT_GAMEPAD_A));
  Report(window, slot, kPadSlower, Button(pad.wButtons, XINPUT_GAMEPAD_LEFT_SHOULDER));
  Report(window, slot, kPadFaster, Button(pad.wButtons, XINPUT_GAMEPAD_RIGHT_SHOULDER));
}

void Rest(Window* window, GamepadSlot& slot) {
  ReportState(window, slot, XINPUT_GAMEPAD{});
  slot.packet = 0;
}

}  // namespace

void SetGamepadsActive(Window* window, bool active) {
  if (active) {
    window->nextGamepadProbe = TickCount();
    SetTimer(window->handle, kGamepadTimer, kGamepadPeriodMs, nullptr);
    return;
  }
  KillTimer(window->handle, kGamepadTimer);
  for (GamepadSlot& slot : window->gamepads) {
    Rest(window, slot);
  }
}

void ReadGamepads(Window* window) {
  const uint32_t now = TickCount();
  const bool probe = static_cast<int32_t>(now - window->nextGamepadProbe) >= 0;
  if (probe) {
    window->nextGamepadProbe = now + kProbeEveryMs;
  }
  for (DWORD index = 0; index < window->gamepads.size(); ++index) {
    GamepadSlot& slot = window->gamepads[index];
    if (!slot.connected && !probe) {
      continue;
    }
    XINPUT_STATE state{};
    if (XInputGetState(index, &state) != ERROR_SUCCESS) {
      if (slot.connected) {
        Rest(window, slot);  // unplugged: nothing stays held
      }
      slot.connected = false;
      continue;
    }
    slot.connected = true;
    if (state.dwPacketNumber != slot.packet) {
      slot.packet = state.dwPacketNumber;
      ReportState(window, slot, state.Gamepad);
    }
  }
}

}  // namespace platform
