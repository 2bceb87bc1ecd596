// surface.h -- the drawing the platform variants share: a paint target in top-down client pixels.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/window.h"

namespace platform {

// Words 0x00RRGGBB; `pixels` is the client pixel (clip.left, clip.top), rows `pitch` words apart.
// Nothing outside `clip` is written.
struct Surface {
  uint32_t* pixels = nullptr;
  int32_t pitch = 0;
  Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b);
bool IsEmpty(const Rect& r);

// The block of `width` x `height` at (`x`, `y`) from `bitmap` at (`sourceX`, `sourceY`), rows
// counted from the top of the bitmap; the parts outside the surface or the bitmap are skipped.
void CopyBitmapRows(const Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height,
                    const Bitmap& bitmap, int32_t sourceX, int32_t sourceY);

}  // namespace platform
