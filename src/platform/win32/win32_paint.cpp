// win32_paint.cpp -- a paint draws into the window's picture `shown` (BitBlt from the page's memory
// DC, DrawTextW), then shows the picture scaled in the window's own paint.
#include "platform/win32/windows_api.h"

#include "platform/paint.h"
#include "platform/surface.h"
#include "platform/win32/dib_bitmap.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_window.h"
#include "platform/win32/window_view.h"

namespace platform {
namespace {

HDC ShownDc(const Window* window) { return static_cast<const DibBitmap*>(window->shown)->memoryDc; }

}  // namespace

Rect BeginPaint(Window* window) {
  ::BeginPaint(window->handle, &window->paint);
  ApplyPictureSize(window);
  // The window's own invalid part (uncovered, resized) needs only the picture shown again; the
  // program paints what it asked for.
  window->painting = window->update.Take().value_or(Rect{});
  if (!IsEmpty(window->painting)) {
    const Rect& r = window->painting;
    SaveDC(ShownDc(window));
    IntersectClipRect(ShownDc(window), r.left, r.top, r.right, r.bottom);
  }
  return window->painting;
}

void CopyBitmap(Window* window, int32_t x, int32_t y, int32_t width, int32_t height,
                const Bitmap& bitmap, int32_t sourceX, int32_t sourceY) {
  if (IsEmpty(window->painting)) {
    return;
  }
  const auto& dib = static_cast<const DibBitmap&>(bitmap);
  BitBlt(ShownDc(window), x, y, width, height, dib.memoryDc, sourceX, sourceY, SRCCOPY);
}

void DrawText(Window* window, const std::string& text, const Rect& bounds) {
  if (IsEmpty(window->painting)) {
    return;
  }
  // The device context's own colours and background, and its own font on the classic page.
  // Without DT_SINGLELINE the text starts at the top and breaks at line feeds only; DT_NOPREFIX
  // keeps an '&' in a file name as it is.
  const HDC dc = ShownDc(window);
  const HGDIOBJ font = window->textFont != nullptr ? SelectObject(dc, window->textFont) : nullptr;
  RECT area{bounds.left, bounds.top, bounds.right, bounds.bottom};
  DrawTextW(dc, WideText(text).c_str(), -1, &area, DT_VCENTER | DT_NOPREFIX);
  if (font != nullptr) {
    SelectObject(dc, font);  // a font selected into a DC cannot be deleted
  }
}

void EndPaint(Window* window) {
  if (!IsEmpty(window->painting)) {
    RestoreDC(ShownDc(window), -1);
  }
  PresentPicture(window, window->paint.hdc);
  GdiFlush();  // the copies are done before the caller lets a writer into the pages again
  ::EndPaint(window->handle, &window->paint);
  window->paint = PAINTSTRUCT{};
  window->painting = Rect{};
}

}  // namespace platform
