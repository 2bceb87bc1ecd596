// display_wnd_proc.cpp -- what the display window does with each message it handles.
#include "display/display_wnd_proc.h"

#include "display/display.h"
#include "display/display_input.h"
#include "platform/bitmap.h"
#include "platform/paint.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"

namespace display {
namespace {

// One bitmap of twice the page height holds both pages.
void CreatePages(Display& d) {
  std::lock_guard guard(d.lock);
  d.bitmap = platform::CreateBitmap(d.width, 2 * d.height);
  if (d.bitmap == nullptr) {
    return;  // no pages: the page writer fails its frames and paint shows nothing
  }
  LayPages(d, d.bitmap->bits);
}

void ReleasePages(Display& d) {
  std::lock_guard guard(d.lock);
  d.alive = false;  // before the bitmap goes: every page writer tests it under the lock
  platform::DeleteBitmap(d.bitmap);
  d.bitmap = nullptr;
  d.page0 = nullptr;
  d.page1 = nullptr;
  d.painted.notify_all();  // a render thread waiting for a paint finds the window gone
  platform::PostQuitMessage(0);
}

// The whole paint holds the lock, so a page is never shown half written.
void Paint(Display& d, platform::Window* window) {
  std::lock_guard guard(d.lock);
  const platform::Rect update = platform::BeginPaint(window);
  if (d.bitmap != nullptr) {
    const int32_t sourceTop = update.top + d.PageOnScreenTopRow();
    platform::CopyBitmap(window, update.left, update.top, update.right - update.left,
                         update.bottom - update.top, *d.bitmap, update.left, sourceTop);
  }
  const std::string& text = d.statusText.empty() ? d.overlayText : d.statusText;
  if (!text.empty()) {
    platform::DrawText(window, text, platform::Rect{0, 0, d.width, d.height});
  }
  platform::EndPaint(window);
  if (d.framesPainted != d.framesFlipped) {
    d.framesPainted = d.framesFlipped;
    d.painted.notify_all();
  }
}

// The window's pixels, which pages that follow the window take at the next frame; a minimised
// window keeps the size it had.
void NoteWindowPixels(Display& d, uintptr_t wParam, intptr_t lParam) {
  if (wParam == platform::kSizeMinimized) return;
  const int32_t wide = platform::PointX(lParam);
  const int32_t high = platform::PointY(lParam);
  if (wide <= 0 || high <= 0) return;
  std::lock_guard guard(d.lock);
  d.windowPixelsWide = wide;
  d.windowPixelsHigh = high;
}

// F9: the pages change size at the next frame, which an idle viewer is asked to draw.
void SwitchPageSize(Display& d) {
  d.SwitchPageSize();
  if (d.listener != nullptr) d.listener->OnWindowTouched();
}

}  // namespace

intptr_t DisplayWndProc(platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Display& d = GetDisplay();
  switch (message) {
    case platform::kWmCreate:
      CreatePages(d);
      return 0;
    case platform::kWmDestroy:
      ReleasePages(d);
      return 0;
    case platform::kWmActivate:
      // Gained and lost alike: a key released while another window had focus never reports it.
      d.pointer.controlDown = false;
      d.pointer.dragging = false;
      if (d.listener != nullptr) {
        d.listener->ReleaseAllKeys();
      }
      return 0;
    case platform::kWmPaint:
      Paint(d, window);
      return 0;
    case platform::kWmKeyDown:
      // Before every other test, so it works with no listener; a captured pointer is let go first.
      if (wParam == platform::kVkEscape) {
        if (!ReleasePointer(d, window)) {
          platform::DestroyWindow(window);
        }
        return 0;
      }
      if (wParam == platform::kVkF9) {
        if ((lParam & platform::kKeyWasDown) == 0) SwitchPageSize(d);  // a held key switches once
        return 0;
      }
      break;
    case platform::kWmSize:
      NoteWindowPixels(d, wParam, lParam);
      NoteWindowState(d, message, wParam);
      return platform::DefWindowProc(window, message, wParam, lParam);
    case platform::kWmShowWindow:
      NoteWindowState(d, message, wParam);
      return platform::DefWindowProc(window, message, wParam, lParam);
    default:
      break;
  }
  if (HandleInputMessage(d, window, message, wParam, lParam)) {
    return 0;
  }
  return platform::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace display
