// text_font.cpp -- the default font measured once, and a font of the system's message face made
// for each page taller than the classic one.
#include "platform/win32/text_font.h"

#include "platform/text_size.h"
#include "platform/win32/dib_bitmap.h"

namespace platform {

void ReleaseTextFont(Window* window) {
  if (window->textFont != nullptr) {
    DeleteObject(window->textFont);
    window->textFont = nullptr;
  }
}

void FitTextFont(Window* window) {
  ReleaseTextFont(window);
  HDC dc = static_cast<const DibBitmap*>(window->shown)->memoryDc;
  if (window->defaultText.tmHeight == 0 && !GetTextMetricsW(dc, &window->defaultText)) {
    return;  // nothing known of the default font: it stays at every size
  }
  const int32_t height = TextSizeForPage(window->defaultText.tmHeight, window->client.bottom);
  if (height == window->defaultText.tmHeight) {
    return;
  }
  // The default font is a bitmap font, which does not scale: the face the system shows its
  // messages in does.
  NONCLIENTMETRICSW system{};
  system.cbSize = sizeof system;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof system, &system, 0)) {
    return;
  }
  LOGFONTW face = system.lfMessageFont;
  face.lfHeight = height;  // positive: the cell's height, as tmHeight measures the default font
  face.lfWidth = 0;
  face.lfWeight = window->defaultText.tmWeight;
  window->textFont = CreateFontIndirectW(&face);  // null when refused: the default font, smaller
}

}  // namespace platform
