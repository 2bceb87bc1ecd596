// win32_paint.cpp -- a paint is BeginPaint, BitBlt from the bitmap's memory DC, DrawTextW, EndPaint.
#include "platform/win32/windows_api.h"

#include "platform/paint.h"
#include "platform/win32/dib_bitmap.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_window.h"

namespace platform {

Rect BeginPaint(Window* window) {
  ::BeginPaint(window->handle, &window->paint);
  const RECT& r = window->paint.rcPaint;
  return Rect{r.left, r.top, r.right, r.bottom};
}

void CopyBitmap(Window* window, int32_t x, int32_t y, int32_t width, int32_t height,
                const Bitmap& bitmap, int32_t sourceX, int32_t sourceY) {
  const auto& dib = static_cast<const DibBitmap&>(bitmap);
  BitBlt(window->paint.hdc, x, y, width, height, dib.memoryDc, sourceX, sourceY, SRCCOPY);
}

void DrawText(Window* window, const std::string& text, const Rect& bounds) {
  // The device context's own font, colours and background. Without DT_SINGLELINE the text starts at
  // the top and breaks at line feeds only; DT_NOPREFIX keeps an '&' in a file name as it is.
  RECT area{bounds.left, bounds.top, bounds.right, bounds.bottom};
  DrawTextW(window->paint.hdc, WideText(text).c_str(), -1, &area, DT_VCENTER | DT_NOPREFIX);
}

void EndPaint(Window* window) {
  GdiFlush();  // the copy is done before the caller lets a writer into the pages again
  ::EndPaint(window->handle, &window->paint);
  window->paint = PAINTSTRUCT{};
}

}  // namespace platform
