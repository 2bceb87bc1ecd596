// bitmap.cpp -- bitmaps in ordinary memory, shared by every platform variant.
#include "platform/bitmap.h"

#include <new>

namespace platform {

Bitmap* CreateBitmap(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    return nullptr;
  }
  auto* bitmap = new (std::nothrow) Bitmap;
  if (bitmap == nullptr) {
    return nullptr;
  }
  bitmap->bits.reset(new (std::nothrow) uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]);
  if (!bitmap->bits) {
    delete bitmap;
    return nullptr;
  }
  bitmap->width = width;
  bitmap->height = height;
  return bitmap;
}

void DeleteBitmap(Bitmap* bitmap) {
  delete bitmap;
}

}  // namespace platform
