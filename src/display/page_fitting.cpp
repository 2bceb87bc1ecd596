// page_fitting.cpp -- the pages' size: fixed, or following the window's pixels, switched by F9.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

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
  platform::Bitmap* old = bitmap;
  const uint32_t* shown = PageOnScreen();
  const int32_t oldWidth = width;
  const int32_t oldHeight = height;
  bitmap = pages;
  width = newWidth;
  height = newHeight;
  LayPages(*this, bitmap->bits);
  // Until the next frame the window shows the picture it showed, stretched to the new size, rather
  // than a new window's white page.
  for (int32_t row = 0; row < height; ++row) {
    const uint32_t* from = shown + static_cast<std::size_t>(row * int64_t{oldHeight} / height) * oldWidth;
    uint32_t* to = page1 + static_cast<std::size_t>(row) * width;
    for (int32_t column = 0; column < width; ++column) to[column] = from[column * int64_t{oldWidth} / width];
  }
  platform::DeleteBitmap(old);
}

void Display::SwitchPageSize() {
  std::lock_guard guard(lock);
  const bool classic = !followWindow && fixedWidth == kClassicPageWidth && fixedHeight == kClassicPageHeight;
  followWindow = classic;
  fixedWidth = kClassicPageWidth;
  fixedHeight = kClassicPageHeight;
}

}  // namespace display
