// window_view.h -- how the page is shown in a window of any size: scaled to fit with its aspect
// kept, windowed or in desktop fullscreen, and what the window keys do.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_window.h"

namespace platform {

// After the window's size has changed (and once at creation): picks the texture's scale mode for
// the new size. User-interface thread.
void FitPicture(Window* window);

// Makes `screen` and `shown` of the client's size and shows them scaled to fit, at creation and
// when the picture changes size. False, with the reason in `error`, when SDL has no such texture.
bool MakeScreen(Window* window, std::string& error);

// The window's own pixels, as kWmSize carries them: width in bits 0..15, height in 16..31.
intptr_t PixelsOf(Window* window);

// Makes the picture of the size ResizePicture last asked for, if it has not been made: `screen`,
// `shown` and the client area of that size, painted whole at the next paint. User-interface thread.
void ApplyPictureSize(Window* window);

// Desktop fullscreen on or off; leaving it brings back the size the window had before.
void ToggleFullscreen(Window* window);

// Alt+Enter and F11 toggle fullscreen, F12 saves the picture on screen; a held key's repeats do
// nothing. True when `key` is one of these keys, pressed or released: it goes no further.
bool HandleWindowKey(Window* window, const SDL_KeyboardEvent& key);

}  // namespace platform
