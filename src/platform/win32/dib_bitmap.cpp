// dib_bitmap.cpp -- a bitmap section: memory the program writes directly and GDI copies from a
// memory device context, with no conversion since the page format is the section's own.
#include "platform/win32/windows_api.h"

#include "platform/bitmap.h"
#include "platform/win32/dib_bitmap.h"

namespace platform {

Bitmap* CreateBitmap(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: rows stored bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;

  auto* bitmap = new DibBitmap;
  bitmap->memoryDc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  bitmap->section = CreateDIBSection(bitmap->memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap->memoryDc == nullptr || bitmap->section == nullptr) {
    DeleteBitmap(bitmap);
    return nullptr;
  }
  bitmap->previous = SelectObject(bitmap->memoryDc, bitmap->section);
  bitmap->width = width;
  bitmap->height = height;
  bitmap->bits = static_cast<uint32_t*>(bits);
  return bitmap;
}

void DeleteBitmap(Bitmap* bitmap) {
  auto* dib = static_cast<DibBitmap*>(bitmap);
  if (dib == nullptr) {
    return;
  }
  if (dib->memoryDc != nullptr) {
    if (dib->previous != nullptr) {
      SelectObject(dib->memoryDc, dib->previous);  // a selected bitmap cannot be deleted
    }
    DeleteDC(dib->memoryDc);
  }
  if (dib->section != nullptr) {
    DeleteObject(dib->section);
  }
  delete dib;
}

}  // namespace platform
