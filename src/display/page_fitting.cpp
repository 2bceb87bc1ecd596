// page_fitting.cpp -- the pages' size: fixed, or following the window's pixels, switched by F9.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "platform/bitmap.h"
#include "platform/window.h"

namespace display {

int32_t Display::WantedWidth() const {
  return followWindow ? std::clamp(windowPixelsWide, kMinPageSide, kMaxPageSide) : fixedWidth;
}

int32_t Display::WantedHeight() const {
  return followWindow ? std::clamp(windowPixelsHigh, kMinPageSide, kMaxPageSide) : fixedHeight;
}

void Display::FitPages() {
  std::lock_guard guard(lock);
  const int32_t newWidth = WantedWidth();
  const int32_t newHeight = WantedHeight();
  if (!alive || bitmap == nullptr || (newWidth == width && newHeight == height)) return;
  platform::Bitmap* pages = platform::CreateBitmap(newWidth, 2 * newHeight);
  if (pages == nullptr || (window != nullptr && !platform::ResizePicture(window, newWidth, newHeight))) {
    std::fprintf(stderr, "The pages stay %d x %d: %s %d x %d\n", width, height,
                 pages == nullptr ? "there is no memory for pages of" : "this window cannot show pages of",
                 newWidth, newHeight);
    platform::DeleteBitmap(pages);
    followWindow = false;  // asked for no more, until another size is
    fixedWidth = width;
    fixedHeight = height;
    return;
  }
  platform::DeleteBitmap(bitmap);
  bitmap = pages;
  width = newWidth;
  height = newHeight;
  LayPages(*this, bitmap->bits);
  // Black rather than the white of a new window, until the next frame.
  std::memset(page1, 0x00, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(uint32_t));
}

void Display::SwitchPageSize() {
  std::lock_guard guard(lock);
  const bool classic = !followWindow && fixedWidth == kClassicPageWidth && fixedHeight == kClassicPageHeight;
  followWindow = classic;
  fixedWidth = kClassicPageWidth;
  fixedHeight = kClassicPageHeight;
}

}  // namespace display
