// pointer_events.cpp -- SDL's mouse events as Win32's mouse messages. The renderer's logical size
// makes SDL report positions and motion in page pixels, whatever the window's size.
#include "platform/sdl/pointer_events.h"

#include <cmath>

#include "platform/window.h"

namespace platform {

std::optional<Message> TranslatePointer(Window* window, const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (SDL_GetRelativeMouseMode() == SDL_TRUE) {
        return Message{window, kWmInput, 0, PackPoint(event.motion.xrel, event.motion.yrel)};
      }
      return Message{window, kWmMouseMove, (event.motion.state & SDL_BUTTON_LMASK) != 0 ? kMkLButton : 0,
                     PackPoint(event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
      }
      return Message{window, event.type == SDL_MOUSEBUTTONDOWN ? kWmLButtonDown : kWmLButtonUp,
                     event.type == SDL_MOUSEBUTTONDOWN ? kMkLButton : 0, PackPoint(event.button.x, event.button.y)};
    case SDL_MOUSEWHEEL: {
      // A fine-grained wheel reports parts of a notch; Win32 counts them in 120ths.
      const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
      const auto delta = static_cast<int32_t>(std::lround(notches * kWheelDelta));
      if (delta == 0) {
        return std::nullopt;
      }
      return Message{window, kWmMouseWheel, WheelWParam(delta), 0};
    }
    default:
      return std::nullopt;
  }
}

bool CaptureMouse(Window* /*window*/, bool captured) {
  return SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0 && captured;
}

}  // namespace platform
