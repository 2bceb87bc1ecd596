// window_options.h -- how the window opens, as the command line asks for it.
#pragma once

#include <cstdint>

namespace platform {

// The defaults open the window as a program without options does: one page in size, windowed.
struct WindowOptions {
  int32_t scale = 1;        // 1 or more: the client area is scale x the page in each direction
  bool fullscreen = false;  // start in desktop fullscreen (the window keeps its size for leaving it)
  bool vsync = false;       // present in step with the display's refresh where it offers that
};

// Called by the program before it creates the display window, on the user-interface thread. The
// next CreateWindow opens with `options`; a variant without these choices ignores them.
void SetWindowOptions(const WindowOptions& options);

// Called by CreateWindow: what SetWindowOptions last set, or the defaults.
const WindowOptions& GetWindowOptions();

}  // namespace platform
