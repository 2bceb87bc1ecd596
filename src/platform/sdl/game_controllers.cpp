// game_controllers.cpp -- the controllers plugged in, and their axes and buttons as messages.
#include "platform/sdl/game_controllers.h"

#include <cstdio>

#include "platform/window.h"

namespace platform {
namespace {

// Turns SDL's axis number into the control a kWmGamepad message names; a number with no case gives
// nothing, and the caller then sends no message.
std::optional<uintptr_t> ControlOfAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return kPadLeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return kPadLeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return kPadRightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return kPadRightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return kPadLeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return kPadRightTrigger;
    default: return std::nullopt;
  }
}

// The same for buttons: one without a case here is dropped, both when pressed and when released.
std::optional<uintptr_t> ControlOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return kPadBoost;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return kPadSlower;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return kPadFaster;
    default: return std::nullopt;
  }
}

// `instance` is SDL's lasting id for an opened controller. SDL finds nothing for one that was
// never opened, such as after a failed open, and then there is nothing to close.
void Close(Window* window, SDL_JoystickID instance) {
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance);
  if (controller == nullptr) {
    return;
  }
  SDL_GameControllerClose(controller);
  for (uintptr_t control : {kPadLeftX, kPadLeftY, kPadRightX, kPadRightY, kPadLeftTrigger, kPadRightTrigger, kPadBoost}) {
    // Posted rather than returned, since TranslateController can hand back just one message per
    // event and this needs several.
    PostMessage(window, kWmGamepad, control, 0);
  }
}

}  // namespace

std::optional<Message> TranslateController(Window* window, const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Sent at start for those already plugged in, too.
      if (SDL_GameControllerOpen(event.cdevice.which) == nullptr) {
        std::fprintf(stderr, "The game controller cannot be used: %s\n", SDL_GetError());
      }
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(window, event.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto control = ControlOfAxis(event.caxis.axis)) {
        // The axis value goes through unscaled, with no dead zone: a stick runs from -32768 to
        // 32767, a trigger from 0 to 32767.
        return Message{window, kWmGamepad, *control, event.caxis.value};
      }
      return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto control = ControlOfButton(event.cbutton.button)) {
        // Buttons share the axes' message but carry just 1 or 0, so a receiver has to look at the
        // control before it reads the value.
        return Message{window, kWmGamepad, *control, event.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0};
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace platform
