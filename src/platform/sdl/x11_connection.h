// x11_connection.h -- what the SDL window must do itself when it runs on X11: survive the loss of
// the server and the window's destruction by another client, show no black while it starts, and
// know when it is wholly covered.
// Each call does nothing on other video drivers.
#pragma once

#include <SDL.h>

#include <optional>

namespace platform {

// After the window exists, on the user-interface thread. From now on a broken connection ends the
// process through EndAfterDisplayLoss; X errors about the window are no longer fatal.
void WatchX11Connection(SDL_Window* window);

// True once another client has destroyed the window (seen in `event` or in an X error): the window
// must be treated as closed. User-interface thread.
bool X11WindowGone(const SDL_Event& event);

// Whether `event` says the window has become wholly covered by others (true) or not (false);
// nothing for any other event. User-interface thread.
std::optional<bool> X11Covered(const SDL_Event& event);

// While the window is first mapped, the server fills it with white instead of leaving what was
// beneath it, until the program's first picture replaces it; `white` false goes back to no fill,
// so a resize does not flash.
void SetX11Background(SDL_Window* window, bool white);

}  // namespace platform
