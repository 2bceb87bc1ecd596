// surface.cpp -- clipped copies from a bottom-up bitmap to the top-down screen.
#include "platform/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

// CopyBitmapRows reduces the requested block to one rectangle in screen coordinates, then copies
// it row by row. Intersect returns an inverted rectangle for inputs that lie apart, so its result
// means something only once IsEmpty has ruled that out.
Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const Rect& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

void CopyBitmapRows(const Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height,
                    const Bitmap& bitmap, int32_t sourceX, int32_t sourceY) {
  // The source's own bounds, moved to where they land on the screen.
  const Rect sourceOnScreen{x - sourceX, y - sourceY, x - sourceX + bitmap.width,
                            y - sourceY + bitmap.height};
  const Rect area = Intersect(Intersect(Rect{x, y, x + width, y + height}, surface.clip), sourceOnScreen);
  // Past this check memoryRow and both column offsets are non-negative, and rowBytes cannot wrap
  // to a huge size.
  if (IsEmpty(area)) {
    return;
  }
  const size_t rowBytes = static_cast<size_t>(area.right - area.left) * sizeof(uint32_t);
  for (int32_t row = area.top; row < area.bottom; ++row) {
    const int32_t fromTop = row - y + sourceY;
    // In a bitmap 100 rows high, fromTop 0 gives memoryRow 99, the last row in memory.
    const int32_t memoryRow = bitmap.height - 1 - fromTop;  // bottom-up storage
    const uint32_t* from = bitmap.bits + static_cast<size_t>(memoryRow) * bitmap.width +
                           (area.left - x + sourceX);
    uint32_t* to = surface.pixels + static_cast<ptrdiff_t>(row - surface.clip.top) * surface.pitch +
                   (area.left - surface.clip.left);
    std::memcpy(to, from, rowBytes);
  }
}

}  // namespace platform
