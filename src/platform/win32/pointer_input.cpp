// pointer_input.cpp -- mouse messages mapped to the page, and raw mouse input while captured.
#include "platform/win32/pointer_input.h"

#include "platform/surface.h"
#include "platform/win32/window_view.h"

namespace platform {
namespace {

// One raw mouse count is one window pixel; the page has fewer where the picture is scaled up.
int32_t PagePixels(int32_t counts, int32_t pageSide, int32_t pictureSide, int32_t& rest) {
  if (pictureSide <= 0) {
    return counts;
  }
  const int64_t scaled = int64_t{counts} * pageSide * 65536 / pictureSide + rest;
  const auto whole = static_cast<int32_t>(scaled / 65536);
  rest = static_cast<int32_t>(scaled - int64_t{whole} * 65536);
  return whole;
}

}  // namespace

LRESULT RoutePointer(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    SetCapture(window->handle);
  } else if (message == WM_LBUTTONUP) {
    ReleaseCapture();
  }
  const auto x = static_cast<int16_t>(LOWORD(lParam));  // signed: a drag goes beyond the window
  const auto y = static_cast<int16_t>(HIWORD(lParam));
  return window->proc(window, message, wParam & MK_LBUTTON, PagePointOf(window, x, y));
}

LRESULT RouteRawInput(Window* window, WPARAM wParam, LPARAM lParam) {
  RAWINPUT input{};
  UINT size = sizeof input;
  const UINT read = GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &input, &size,
                                    sizeof(RAWINPUTHEADER));
  if (read != static_cast<UINT>(-1) && input.header.dwType == RIM_TYPEMOUSE && window->pointerCaptured &&
      (input.data.mouse.usFlags & MOUSE_MOVE_ABSOLUTE) == 0) {  // a tablet's absolute points do not look
    const Rect picture = PictureInWindow(window);
    const int32_t dx = PagePixels(input.data.mouse.lLastX, window->client.right, picture.right - picture.left,
                                  window->motionRestX);
    const int32_t dy = PagePixels(input.data.mouse.lLastY, window->client.bottom, picture.bottom - picture.top,
                                  window->motionRestY);
    if (dx != 0 || dy != 0) {
      window->proc(window, kWmInput, 0, PackPoint(dx, dy));
    }
  }
  return DefWindowProcW(window->handle, WM_INPUT, wParam, lParam);  // the system's own cleanup
}

bool HidesCursor(const Window* window, LPARAM lParam) {
  return window->pointerCaptured && LOWORD(lParam) == HTCLIENT;
}

void ConfinePointer(const Window* window) {
  if (!window->pointerCaptured || !window->active) {
    ClipCursor(nullptr);
    return;
  }
  RECT area{};
  GetClientRect(window->handle, &area);
  MapWindowPoints(window->handle, nullptr, reinterpret_cast<POINT*>(&area), 2);
  ClipCursor(&area);
}

// Raw input of the mouse (usage page 1, usage 2) comes to the window while the pointer is captured.
bool CaptureMouse(Window* window, bool captured) {
  window->pointerCaptured = captured;
  window->motionRestX = 0;
  window->motionRestY = 0;
  RAWINPUTDEVICE mouse{1, 2, captured ? 0u : static_cast<DWORD>(RIDEV_REMOVE), captured ? window->handle : nullptr};
  RegisterRawInputDevices(&mouse, 1, sizeof mouse);
  ConfinePointer(window);
  SetCursor(captured ? nullptr : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
  return captured;
}

}  // namespace platform
