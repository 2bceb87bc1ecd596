// window_view.cpp -- the scaled picture through StretchBlt, fullscreen by window style and
// placement, and the window's own keys.
#include "platform/win32/window_view.h"

#include <cstdio>

#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/whole_scale.h"
#include "platform/win32/dib_bitmap.h"
#include "platform/win32/text_font.h"

namespace platform {
namespace {

// While a key is held, Windows keeps sending its key-down message, with the previous-state bit set
// on each repeat; only the first press has it clear.
bool Repeated(LPARAM lParam) { return (lParam & kKeyWasDown) != 0; }

void SaveShownPicture(Window* window) {
  GdiFlush();  // the last paint's drawing is in the bits
  const Bitmap& shown = *window->shown;
  // Rows lie bottom first, so the top one starts at (height - 1) * width and the negative stride
  // walks down the picture: at 640x480 it starts at pixel 306560 and each next row is 640 pixels
  // earlier.
  const uint32_t* topRow = shown.bits + static_cast<ptrdiff_t>(shown.height - 1) * shown.width;  // bottom-up
  window->screenshots.Save(topRow, shown.width, shown.height, -static_cast<ptrdiff_t>(shown.width));
}

}  // namespace

// A whole factor gets nearest pixels: every page pixel becomes an equal block, crisp. Any other
// factor gets GDI's filtering: nearest would make some page pixels a row or a column wider than
// their neighbours, which crawls as the landscape moves.
void PresentPicture(Window* window, HDC target) {
  RECT area{};
  GetClientRect(window->handle, &area);
  // `client` starts at (0, 0), so its right and bottom are the page's width and height.
  const int32_t width = window->client.right;
  const int32_t height = window->client.bottom;
  const Rect picture = FittedPicture(area.right, area.bottom, width, height);
  if (IsEmpty(picture)) {
    return;  // minimised, or sized to nothing
  }
  if (WholeScale(area.right, area.bottom, width, height) != 0) {
    SetStretchBltMode(target, COLORONCOLOR);
  } else {
    SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);  // as HALFTONE requires
  }
  const auto& shown = static_cast<const DibBitmap&>(*window->shown);
  StretchBlt(target, picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top,
             shown.memoryDc, 0, 0, width, height, SRCCOPY);
  // The top and bottom bars span the whole width and the side bars only the picture's height, so
  // none overlaps another or the picture. For a picture at 240..1680 across a 1920x1080 area and
  // as tall as it, the first two are empty and the sides are 240 wide.
  const RECT bars[] = {{0, 0, area.right, picture.top},
                       {0, picture.bottom, area.right, area.bottom},
                       {0, picture.top, picture.left, picture.bottom},
                       {picture.right, picture.top, area.right, picture.bottom}};
  for (const RECT& bar : bars) {
    if (bar.left < bar.right && bar.top < bar.bottom) {
      FillRect(target, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
  }
}

// Uses the same fit as PresentPicture, so that points mapped through it match what is on screen.
Rect PictureInWindow(const Window* window) {
  RECT area{};
  GetClientRect(window->handle, &area);
  return FittedPicture(area.right, area.bottom, window->client.right, window->client.bottom);
}

intptr_t PagePointOf(const Window* window, int32_t x, int32_t y) {
  const Rect picture = PictureInWindow(window);
  // An empty picture has no span to divide by, so the point goes through unscaled.
  if (IsEmpty(picture)) {
    return PackPoint(x, y);
  }
  // With a 640-wide page shown at 240..1680, x = 960 gives 720 * 640 / 1440 = 320. Nothing is
  // clamped: a point on a bar falls outside the page, x = 0 giving -106. The product is taken in
  // 64 bits so that it cannot overflow.
  const auto scaled = [](int32_t at, int32_t from, int32_t span, int32_t pageSide) {
    return static_cast<int32_t>(int64_t{at - from} * pageSide / span);
  };
  return PackPoint(scaled(x, picture.left, picture.right - picture.left, window->client.right),
                   scaled(y, picture.top, picture.bottom - picture.top, window->client.bottom));
}

void ApplyPictureSize(Window* window) {
  const std::optional<Rect> wanted = window->pictureWanted.Take();
  if (!wanted || (wanted->right == window->client.right && wanted->bottom == window->client.bottom)) {
    return;
  }
  // Made before the old picture is let go, so that a failure leaves `shown` and `client` as they
  // were.
  Bitmap* picture = CreateBitmap(wanted->right, wanted->bottom);
  if (picture == nullptr) {
    std::fprintf(stderr, "The window keeps its %dx%d picture: no memory for one of %dx%d\n", window->client.right,
                 window->client.bottom, wanted->right, wanted->bottom);
    return;
  }
  // `shown` and `client` must change together: PresentPicture reads the pixels from one and their
  // extent from the other.
  DeleteBitmap(window->shown);
  window->shown = picture;
  window->client = *wanted;
  FitTextFont(window);
  window->update.SetBounds(window->client);
  window->update.Add(nullptr);
}

void ToggleFullscreen(Window* window) {
  const HWND handle = window->handle;
  const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
  if (window->fullscreen) {
    // Only the frame's style bits are swapped; the others, visibility among them, stay as read.
    SetWindowLongPtrW(handle, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | kWindowStyle);
    SetWindowPlacement(handle, &window->windowed);
    // Moves and sizes nothing: SWP_FRAMECHANGED makes the system apply the new style to the frame.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    window->fullscreen = false;
    return;
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // If either query fails, the window stays as it is, `fullscreen` included.
  if (!GetWindowPlacement(handle, &placement) ||
      !GetMonitorInfoW(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  // A window not shown yet (--fullscreen) comes back shown; a maximised one comes back maximised.
  if (placement.showCmd != SW_SHOWMAXIMIZED) placement.showCmd = SW_SHOWNORMAL;
  // Taken before the style and size change, since afterwards the placement would be the fullscreen
  // one.
  window->windowed = placement;
  SetWindowLongPtrW(handle, GWL_STYLE, (style & ~static_cast<LONG_PTR>(kWindowStyle)) | WS_POPUP);
  // The whole monitor, taskbar included; left and top need not be 0 on a second monitor.
  const RECT& screen = monitor.rcMonitor;
  SetWindowPos(handle, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  window->fullscreen = true;
}

LRESULT RouteKey(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool pressed = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool withAlt = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
  // WM_SYSCHAR carries a character, not a virtual key: 'z' has the value of VK_F11 and '{' that of
  // VK_F12, so Alt+Z would otherwise toggle fullscreen.
  if (message != WM_SYSCHAR) {
    const bool toggle = wParam == VK_F11 || (withAlt && wParam == VK_RETURN);
    if (toggle || wParam == VK_F12) {
      // Repeats and releases of these keys do nothing but are still swallowed here, so the program
      // does not see them.
      if (pressed && !Repeated(lParam)) {
        if (toggle) {
          ToggleFullscreen(window);
        } else {
          SaveShownPicture(window);
        }
      }
      return 0;
    }
  }
  switch (message) {
    case WM_SYSKEYDOWN:
      // The default procedure turns Alt+F4 into a close request. F10 also arrives as
      // WM_SYSKEYDOWN, even without Alt, and ends here.
      return wParam == VK_F4 ? DefWindowProcW(window->handle, message, wParam, lParam) : 0;
    case WM_SYSCHAR:
      return wParam == L' ' ? DefWindowProcW(window->handle, message, wParam, lParam) : 0;  // else a beep
    case WM_SYSKEYUP:
      return window->proc(window, kWmKeyUp, wParam, lParam);  // not the system's: it would enter the menu
    default:
      return window->proc(window, message, wParam, lParam);
  }
}

}  // namespace platform
