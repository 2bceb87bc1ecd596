// sdl_paint.cpp -- a paint writes into the window's copy of its client area and uploads the part
// it changed; the message loop presents it once the window procedure has returned.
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
  const int32_t pitch = window->client.right;
  window->painting = Surface{window->shown.data() + static_cast<ptrdiff_t>(update.top) * pitch + update.left, pitch, update};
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
  const Rect& area = window->painting.clip;
  const SDL_Rect changed{area.left, area.top, area.right - area.left, area.bottom - area.top};
  SDL_UpdateTexture(window->screen, &changed, window->painting.pixels,
                    window->painting.pitch * static_cast<int>(sizeof(uint32_t)));
  window->painting = Surface{nullptr, 0, Rect{}};
  window->presentPending = true;
}

void Present(Window* window) {
  window->presentPending = false;
  SDL_RenderClear(window->renderer);  // black bars beside the picture
  SDL_RenderCopy(window->renderer, window->screen, nullptr, nullptr);
  SDL_RenderPresent(window->renderer);
}

}  // namespace platform
