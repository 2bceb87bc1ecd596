// pointer_events.h -- the mouse as window messages: motion, the left button, the wheel, and the
// relative motion of a captured pointer.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/messages.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

// The message a mouse event stands for, or nothing when it is not a mouse event or stands for
// none. User-interface thread.
std::optional<Message> TranslatePointer(Window* window, const SDL_Event& event);

}  // namespace platform
