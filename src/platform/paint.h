// paint.h -- drawing into the window during a kWmPaint, in the order BeginPaint, draws, EndPaint.
// Called by the window procedure only, on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/window.h"

namespace platform {

// Returns the part of the window to be painted and marks it painted. Drawing is clipped to it.
Rect BeginPaint(Window* window);

// Copies `width` x `height` pixels from `bitmap` to the window at (`x`, `y`). The source corner
// (`sourceX`, `sourceY`) counts rows from the top of the bitmap, as the screen does, so a
// bottom-up bitmap's memory is read upwards.
void CopyBitmap(Window* window, int32_t x, int32_t y, int32_t width, int32_t height,
                const Bitmap& bitmap, int32_t sourceX, int32_t sourceY);

// Draws UTF-8 `text` within `bounds`: black on white, left-aligned from the top-left corner, a
// new line at each line feed, no wrapping.
void DrawText(Window* window, const std::string& text, const Rect& bounds);

// Ends the paint; the window now shows what was drawn.
void EndPaint(Window* window);

}  // namespace platform
