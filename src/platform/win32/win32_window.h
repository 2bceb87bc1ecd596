// win32_window.h -- the Win32 window record, shared by the files of the Win32 variant only.
#pragma once

#include "platform/win32/windows_api.h"

#include <atomic>

#include "platform/window.h"

namespace platform {

struct Window {
  WindowProc proc = nullptr;
  HWND handle = nullptr;
  Rect client;
  PAINTSTRUCT paint{};                // the paint under way, between BeginPaint and EndPaint
  std::atomic<bool> destroyed{false};  // set at WM_DESTROY; read by repaint requests from any thread
};

}  // namespace platform
