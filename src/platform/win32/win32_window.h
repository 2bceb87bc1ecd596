// win32_window.h -- the Win32 window record, shared by the files of the Win32 variant only.
#pragma once

#include "platform/win32/windows_api.h"

#include <xinput.h>

#include <array>
#include <atomic>

#include "platform/bitmap.h"
#include "platform/picture_size_request.h"
#include "platform/screenshot.h"
#include "platform/update_region.h"
#include "platform/window.h"

namespace platform {

// What was last reported of one controller slot: the axes and buttons as kWmGamepad values.
struct GamepadSlot {
  bool connected = false;
  DWORD packet = 0;                     // XInput's count of changes, as last read
  std::array<intptr_t, kPadFaster + 1> reported{};
};

// The program paints a client area of its own size (`client`, the page) into `shown`; the window
// shows `shown` scaled to fit whatever size the window has, its aspect kept.
struct Window {
  WindowProc proc = nullptr;
  HWND handle = nullptr;
  Rect client;                         // the program's client area, from (0, 0): the page's size
  Bitmap* shown = nullptr;             // the client area as painted; a bitmap section of `client`'s size
  UpdateRegion update;                 // the part of `shown` the program has still to paint
  Rect painting;                       // the part of `shown` being painted, between BeginPaint and EndPaint
  PAINTSTRUCT paint{};                 // the window's own paint under way
  TEXTMETRICW defaultText{};           // the default font of a device context, measured at creation
  HFONT textFont = nullptr;            // the text's font on a page taller than the classic one, else null
  PictureSizeRequest pictureWanted;    // a size of picture ResizePicture asked for, not yet made
  bool startFullscreen = false;        // --fullscreen: go fullscreen before the window is first shown
  bool fullscreen = false;
  WINDOWPLACEMENT windowed{};          // where the window was before it went fullscreen
  bool active = false;                 // the window has the keyboard: controllers are read
  bool pointerCaptured = false;        // CaptureMouse: hidden, held in the window, raw motion
  int32_t motionRestX = 0;             // raw motion short of a whole page pixel, in 1/65536ths
  int32_t motionRestY = 0;
  std::array<GamepadSlot, XUSER_MAX_COUNT> gamepads;
  uint32_t nextGamepadProbe = 0;       // tick count at which empty slots are looked at again
  HMONITOR monitor = nullptr;          // the monitor whose refresh rate `refreshHz` is
  std::atomic<double> refreshHz{0.0};  // written on the user-interface thread, read by the pacing
  ScreenshotSaver screenshots;
  std::atomic<bool> destroyed{false};  // set at WM_DESTROY; read by repaint requests from any thread
};

}  // namespace platform
