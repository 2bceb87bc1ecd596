// sdl_window.h -- the SDL window record, shared by the files of the SDL variant only.
#pragma once

#include <SDL.h>

#include <atomic>

#include "platform/surface.h"
#include "platform/update_region.h"
#include "platform/window.h"
#include "platform/sdl/status_font.h"

namespace platform {

struct Window {
  WindowProc proc = nullptr;
  Rect client;
  SDL_Window* sdlWindow = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;       // what the window shows, top row first; paints update it
  UpdateRegion update;
  std::atomic<bool> wakePosted{false};  // a repaint event is in SDL's queue
  Surface painting;                     // the locked part of `screen` during a paint
  StatusFont font;
  bool destroyed = false;               // user-interface thread only
};

}  // namespace platform
