// bitmap.h -- the block of 32-bit pixels that a window paints from, written directly by the program.
#pragma once

#include <cstdint>

namespace platform {

// `width` x `height` words 0x00RRGGBB, stored bottom-up: the first row in memory is the bottom
// row of the image. The memory belongs to the variant that made the bitmap: ordinary memory, or a
// Win32 bitmap section that GDI copies from.
struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t* bits = nullptr;
};

// Called by the window procedure at kWmCreate, on the user-interface thread. Returns null when
// memory runs out. The contents are undefined.
Bitmap* CreateBitmap(int32_t width, int32_t height);

// Called by the window procedure at kWmDestroy, on the user-interface thread.
void DeleteBitmap(Bitmap* bitmap);

}  // namespace platform
