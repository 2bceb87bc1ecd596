// sdl_paint.cpp -- a paint writes into the locked part of the streaming texture, then presents it.
#include <SDL.h>

#include "platform/paint.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

Rect BeginPaint(Window* window) {
  const Rect update = window->update.Take().value_or(Rect{});
  window->painting = Surface{nullptr, 0, Rect{}};
  if (IsEmpty(update)) {
    return update;
  }
  const SDL_Rect area{update.left, update.top, update.right - update.left, update.bottom - update.top};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(window->screen, &area, &pixels, &pitch) == 0) {
    window->painting = Surface{static_cast<uint32_t*>(pixels), pitch / 4, update};
  }
  return update;
}

void CopyBitmap(Window* window, int32_t x, int32_t y, int32_t width, int32_t height,
                const Bitmap& bitmap, int32_t sourceX, int32_t sourceY) {
  if (window->painting.pixels != nullptr) {
    CopyBitmapRows(window->painting, x, y, width, height, bitmap, sourceX, sourceY);
  }
}

void DrawText(Window* window, const std::string& text, const Rect& bounds) {
  const Surface& painting = window->painting;
  Surface target;  // stays empty when nothing of `bounds` is being painted
  const Rect clip = Intersect(painting.clip, bounds);
  if (painting.pixels != nullptr && !IsEmpty(clip)) {
    target = Surface{painting.pixels + static_cast<ptrdiff_t>(clip.top - painting.clip.top) * painting.pitch +
                         (clip.left - painting.clip.left),
                     painting.pitch, clip};
  }
  window->font.DrawLines(target, bounds.left, bounds.top, text);
}

void EndPaint(Window* window) {
  if (window->painting.pixels == nullptr) {
    return;
  }
  SDL_UnlockTexture(window->screen);
  window->painting = Surface{nullptr, 0, Rect{}};
  SDL_RenderCopy(window->renderer, window->screen, nullptr, nullptr);
  SDL_RenderPresent(window->renderer);
}

}  // namespace platform
