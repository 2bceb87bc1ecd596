// window_state.h -- what the SDL window tells about itself besides input: whether it can be seen
// (minimised, hidden, wholly covered) and how the display it is on shows pictures.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/messages.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

// At creation and whenever the window may have moved to another display: the display's refresh
// rate and whether the renderer's presents wait for it. User-interface thread.
void ReadDisplayTiming(Window* window);

// The message a window event about the window's size or visibility stands for (kWmSize,
// kWmShowWindow), or nothing. Keeps the window's own record of what can be seen. User-interface
// thread.
std::optional<Message> TranslateWindowState(Window* window, const SDL_WindowEvent& event);

// The same for X11's word that the window has become wholly covered or uncovered.
std::optional<Message> TranslateCovered(Window* window, bool covered);

// Whether a present would show anything: not minimised, hidden or wholly covered.
bool IsSeen(const Window* window);

}  // namespace platform
