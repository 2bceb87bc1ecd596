// game_controllers.h -- game controllers through SDL's GameController API, opened as they are
// plugged in and closed as they are pulled out, their controls as kWmGamepad messages.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/messages.h"

namespace platform {

// The message a controller event stands for, or nothing. A controller plugged in is opened here;
// one pulled out is closed, and every one of its controls is posted back to rest, so nothing it
// held stays held. User-interface thread.
std::optional<Message> TranslateController(Window* window, const SDL_Event& event);

}  // namespace platform
