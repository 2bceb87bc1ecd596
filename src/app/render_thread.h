// render_thread.h -- the render thread: load the terrain, then frame after frame.
#pragma once

#include "app/viewer.h"
#include "app/viewer_options.h"

namespace app {

// The texts the render thread leaves in the window when it stops early.
inline constexpr const char* kInitializationError = "Error during initialization.. Escape to close window.";
inline constexpr const char* kDrawingError = "Error during a drawing operation.. Escape to close window.";

// Render thread body. Uses the display and the renderer that WinMain has set up; reads the terrain
// that `options` names, making the default one first when it is missing; draws frames as
// `options.pacing` says and, with display pacing, only when `viewer`'s gate wants one; ends on a
// failed load, a failed frame, a closed window (which fails the next frame) or the gate's Stop.
void RenderThreadMain(const ViewerOptions& options, Viewer& viewer);

}  // namespace app
