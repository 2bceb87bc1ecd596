// win_main.h -- the program: the window, the renderer, the render thread and the message loop.
#pragma once

#include "app/viewer_options.h"

namespace app {

// User-interface thread, once. Returns the exit code: 0 when the window was closed, non-zero when
// no window could be opened (the user has been told why). `options` outlives the call.
int WinMain(const ViewerOptions& options = {});

}  // namespace app
