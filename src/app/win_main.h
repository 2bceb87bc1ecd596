// win_main.h -- the program: the window, the renderer, the render thread and the message loop.
#pragma once

#include "app/viewer_options.h"

namespace app {

// User-interface thread, once. Returns the exit code: 0 when the window was closed, 1 when no
// window could be opened, 2 when --at cannot be placed (the user has been told why). The places
// of the terrain folder are read from and kept in the user's state folder (UserStateFolder).
// `options` outlives the call.
int WinMain(const ViewerOptions& options = {});

}  // namespace app
