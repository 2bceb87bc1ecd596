// display_input.cpp -- keys by their code or their place, the pointer dragged or captured, the
// wheel, a game controller and the window's visibility, handed to the listener.
#include "display/display_input.h"

#include "input/key_bindings.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"

namespace display {
namespace {

using input::ViewerCommand;

void CapturePointer(Display& d, platform::Window* window, bool captured) {
  d.pointer.captured = platform::CaptureMouse(window, captured);  // a window that cannot keeps it free
  d.pointer.dragging = false;
}

// A bound key, by its code first (the six keys), then by its place (the flying keys). True when
// it was one of them.
bool ForwardBoundKey(input::InputListener& listener, uintptr_t code, intptr_t lParam, bool pressed) {
  for (const auto& [table, key] : {std::pair{&input::GetKeyBindings(), static_cast<uint32_t>(code)},
                                   std::pair{&input::GetScanBindings(), platform::ScanCodeOf(lParam)}}) {
    const auto binding = table->find(key);
    if (binding != table->end()) {
      listener.OnKey(binding->second, pressed);
      return true;
    }
  }
  return false;
}

// The keys that act once per press: the overlays, the places, the recording, the speed and the
// pointer's capture.
void Command(Display& d, platform::Window* window, uintptr_t code, intptr_t lParam) {
  input::InputListener& listener = *d.listener;
  const bool repeat = (lParam & platform::kKeyWasDown) != 0;
  const uint32_t scan = platform::ScanCodeOf(lParam);
  if (scan >= platform::kScan1 && scan <= platform::kScan9) {
    if (!repeat) {
      const int32_t place = static_cast<int32_t>(scan - platform::kScan1) + 1;
      listener.OnCommand(d.pointer.controlDown ? ViewerCommand::kKeepPlace : ViewerCommand::kFlyToPlace, place);
    }
    return;
  }
  switch (code) {
    case platform::kVkF1:
      if (!repeat) listener.OnCommand(ViewerCommand::kToggleKeys, 0);
      return;
    case platform::kVkF3:
      if (!repeat) listener.OnCommand(ViewerCommand::kToggleReadout, 0);
      return;
    case platform::kVkF6:
      if (!repeat) listener.OnCommand(ViewerCommand::kToggleRecording, 0);
      return;
    case platform::kVkOemPlus:
    case platform::kVkAdd:
      listener.OnSpeedStep(1);  // held, it goes on stepping
      return;
    case platform::kVkOemMinus:
    case platform::kVkSubtract:
      listener.OnSpeedStep(-1);
      return;
    case 'M':
      if (!repeat) CapturePointer(d, window, !d.pointer.captured);
      return;
    default:
      return;
  }
}

void OnKeyMessage(Display& d, platform::Window* window, uintptr_t code, intptr_t lParam, bool pressed) {
  if (code == platform::kVkControl) {
    d.pointer.controlDown = pressed;
    return;
  }
  if (d.listener == nullptr) {
    return;
  }
  d.listener->OnWindowTouched();
  if (!ForwardBoundKey(*d.listener, code, lParam, pressed) && pressed) {
    Command(d, window, code, lParam);
  }
}

// Dragged with the left button held, the pointer turns and tilts the view.
void OnPointer(Display& d, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const int32_t x = platform::PointX(lParam);
  const int32_t y = platform::PointY(lParam);
  PointerState& p = d.pointer;
  if (message == platform::kWmLButtonDown) {
    p.dragging = !p.captured;
  } else if (message == platform::kWmLButtonUp || (wParam & platform::kMkLButton) == 0) {
    p.dragging = false;  // also a release that happened outside the window
  } else if (p.dragging && d.listener != nullptr && (x != p.lastX || y != p.lastY)) {
    d.listener->OnLook(x - p.lastX, y - p.lastY);
  }
  p.lastX = x;
  p.lastY = y;
}

void OnWheel(Display& d, uintptr_t wParam) {
  PointerState& p = d.pointer;
  p.wheelRest += platform::WheelDeltaOf(wParam);
  const int32_t notches = p.wheelRest / platform::kWheelDelta;  // fine-grained wheels send parts of a notch
  p.wheelRest -= notches * platform::kWheelDelta;
  if (notches != 0) d.listener->OnSpeedStep(notches);
}

}  // namespace

bool ReleasePointer(Display& d, platform::Window* window) {
  if (!d.pointer.captured) return false;
  CapturePointer(d, window, false);
  return true;
}

bool HandleInputMessage(Display& d, platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case platform::kWmKeyDown:
    case platform::kWmKeyUp:
      OnKeyMessage(d, window, wParam, lParam, message == platform::kWmKeyDown);
      return true;
    case platform::kWmMouseMove:
    case platform::kWmLButtonDown:
    case platform::kWmLButtonUp:
      OnPointer(d, message, wParam, lParam);
      if (d.listener != nullptr) d.listener->OnWindowTouched();
      return true;
    default:
      break;
  }
  if (message != platform::kWmMouseWheel && message != platform::kWmInput && message != platform::kWmGamepad) {
    return false;
  }
  if (d.listener == nullptr) {
    return true;
  }
  if (message == platform::kWmMouseWheel) {
    OnWheel(d, wParam);
  } else if (message == platform::kWmInput) {
    if (d.pointer.captured) d.listener->OnLook(platform::PointX(lParam), platform::PointY(lParam));
  } else {
    d.listener->OnGamepad(wParam, lParam);
  }
  return true;
}

void NoteWindowState(Display& d, uint32_t message, uintptr_t wParam) {
  if (message == platform::kWmSize) {
    d.minimised = wParam == platform::kSizeMinimized;
  } else {
    d.hidden = wParam == 0;
  }
  if (d.listener != nullptr) {
    d.listener->OnWindowShown(!d.minimised && !d.hidden);
    if (message == platform::kWmSize) d.listener->OnWindowTouched();  // a new size may want a new frame
  }
}

}  // namespace display
