// window_view.h -- how the page is shown in a window of any size: scaled to fit with its aspect
// kept, windowed or in desktop fullscreen, and what the window keys do.
#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_window.h"

namespace platform {

// After the window's size has changed (and once at creation): picks the texture's scale mode for
// the new size. User-interface thread.
void FitPicture(Window* window);

// Desktop fullscreen on or off; leaving it brings back the size the window had before.
void ToggleFullscreen(Window* window);

// Alt+Enter and F11 toggle fullscreen, F12 saves the picture on screen; a held key's repeats do
// nothing. True when `key` is one of these keys, pressed or released: it goes no further.
bool HandleWindowKey(Window* window, const SDL_KeyboardEvent& key);

}  // namespace platform
