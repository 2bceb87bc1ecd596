// render_thread.h -- the render thread: load the terrain, then frame after frame.
#pragma once

namespace app {

// The texts the render thread leaves in the window when it stops early.
inline constexpr const char* kInitializationError = "Error during initialization.. Escape to close window.";
inline constexpr const char* kDrawingError = "Error during a drawing operation.. Escape to close window.";

// Render thread body. Uses the display and the renderer that WinMain has set up; ends on a failed
// load, a failed frame, or a closed window (which fails the next frame).
void RenderThreadMain();

}  // namespace app
