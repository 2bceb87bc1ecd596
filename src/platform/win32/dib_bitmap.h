// dib_bitmap.h -- what a Win32 bitmap holds besides its pixels, for the paint that copies it.
#pragma once

#include "platform/win32/windows_api.h"

#include "platform/bitmap.h"

namespace platform {

// Every Bitmap the Win32 variant makes is one of these.
struct DibBitmap : Bitmap {
  HDC memoryDc = nullptr;       // has `section` selected, so a paint copies from it directly
  HBITMAP section = nullptr;    // owns the memory that `bits` points to
  HGDIOBJ previous = nullptr;   // the DC's own bitmap, put back before the DC goes
};

}  // namespace platform
