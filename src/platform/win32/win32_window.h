// win32_window.h -- the Win32 window record, shared by the files of the Win32 variant only.
#pragma once

#include "platform/win32/windows_api.h"

#include <atomic>

#include "platform/bitmap.h"
#include "platform/screenshot.h"
#include "platform/update_region.h"
#include "platform/window.h"

namespace platform {

// The program paints a client area of its own size (`client`, one page) into `shown`; the window
// shows `shown` scaled to fit whatever size the window has, its aspect kept.
struct Window {
  WindowProc proc = nullptr;
  HWND handle = nullptr;
  Rect client;                         // the program's client area, from (0, 0)
  Bitmap* shown = nullptr;             // the client area as painted; a bitmap section of `client`'s size
  UpdateRegion update;                 // the part of `shown` the program has still to paint
  Rect painting;                       // the part of `shown` being painted, between BeginPaint and EndPaint
  PAINTSTRUCT paint{};                 // the window's own paint under way
  bool startFullscreen = false;        // --fullscreen: go fullscreen before the window is first shown
  bool fullscreen = false;
  WINDOWPLACEMENT windowed{};          // where the window was before it went fullscreen
  ScreenshotSaver screenshots;
  std::atomic<bool> destroyed{false};  // set at WM_DESTROY; read by repaint requests from any thread
};

}  // namespace platform
