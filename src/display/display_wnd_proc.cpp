// display_wnd_proc.cpp -- what the display window does with each message it handles.
#include "display/display_wnd_proc.h"

#include "display/display.h"
#include "input/key_bindings.h"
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
  d.shownAgain.notify_all();  // a render thread waiting for a minimised window must end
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
  if (!d.statusText.empty()) {
    platform::DrawText(window, d.statusText, platform::Rect{0, 0, d.width, d.height});
  }
  platform::EndPaint(window);
}

void ForwardKey(Display& d, uintptr_t code, bool pressed) {
  if (d.listener == nullptr) {
    return;
  }
  const input::KeyBindings& bindings = input::GetKeyBindings();
  const auto binding = bindings.find(static_cast<uint32_t>(code));
  if (binding != bindings.end()) {
    d.listener->OnKey(binding->second, pressed);
  }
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
      if (d.listener != nullptr) {
        d.listener->ReleaseAllKeys();
      }
      return 0;
    case platform::kWmPaint:
      Paint(d, window);
      return 0;
    case platform::kWmSize:
      d.SetMinimised(wParam == platform::kSizeMinimized);
      return 0;
    case platform::kWmKeyDown:
      if (wParam == platform::kVkEscape) {
        platform::DestroyWindow(window);  // before every other test: works with no listener
        return 0;
      }
      ForwardKey(d, wParam, true);
      return 0;
    case platform::kWmKeyUp:
      ForwardKey(d, wParam, false);
      return 0;
    default:
      return platform::DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace display
