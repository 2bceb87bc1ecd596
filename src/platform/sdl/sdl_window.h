// sdl_window.h -- the SDL window record, shared by the files of the SDL variant only.
#pragma once

#include <SDL.h>

#include <atomic>
#include <vector>

#include "platform/picture_size_request.h"
#include "platform/surface.h"
#include "platform/update_region.h"
#include "platform/window.h"
#include "platform/screenshot.h"
#include "platform/sdl/status_font.h"

namespace platform {

struct Window {
  WindowProc proc = nullptr;
  Rect client;
  SDL_Window* sdlWindow = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;       // what the window shows, uploaded from `shown`
  std::vector<uint32_t> shown;          // the client area as painted, top row first
  bool presentPending = false;          // `screen` holds a paint the window does not show yet
  UpdateRegion update;
  std::atomic<bool> wakePosted{false};  // a repaint event is in SDL's queue
  Surface painting;                     // the part of `shown` being painted
  StatusFont font;
  ScreenshotSaver screenshots;
  int32_t windowedWidth = 0;            // the size to come back to when leaving fullscreen
  int32_t windowedHeight = 0;
  PictureSizeRequest pictureWanted;     // a size of picture ResizePicture asked for, not yet made
  bool destroyed = false;               // user-interface thread only
  bool gone = false;                    // destroyed by another client: SDL has nothing to release
  bool minimised = false;               // user-interface thread only: nothing is presented while
  bool hidden = false;                  // the window is minimised, hidden or wholly covered
  bool covered = false;
  std::atomic<double> refreshHz{0.0};   // written on the user-interface thread, read by the pacing
  std::atomic<bool> vsync{false};
};

// Shows `screen` in the window. Called outside the window procedure, where no lock of the program
// is held: presenting talks to the window system, and a failure there may end the process.
void Present(Window* window);

}  // namespace platform
