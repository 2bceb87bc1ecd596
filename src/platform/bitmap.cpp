// bitmap.cpp -- bitmaps in ordinary memory, for the SDL and headless variants.
#include "platform/bitmap.h"

#include <cstddef>
#include <new>

namespace platform {

// Allocates a bitmap as two heap blocks, the record and its pixels, and frees both together; a
// failed allocation gives null and leaves nothing behind.
Bitmap* CreateBitmap(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    return nullptr;
  }
  auto* bitmap = new (std::nothrow) Bitmap;
  if (bitmap == nullptr) {
    return nullptr;
  }
  // Widened before multiplying: 50000 x 50000 is 2.5 billion, more than int32_t holds.
  bitmap->bits = new (std::nothrow) uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)];
  if (bitmap->bits == nullptr) {
    delete bitmap;
    return nullptr;
  }
  bitmap->width = width;
  bitmap->height = height;
  return bitmap;
}

void DeleteBitmap(Bitmap* bitmap) {
  if (bitmap != nullptr) {
    delete[] bitmap->bits;
  }
  delete bitmap;
}

}  // namespace platform
