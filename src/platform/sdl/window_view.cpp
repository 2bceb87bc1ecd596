// window_view.cpp -- the scaled picture and the window keys over SDL's logical size and
// fullscreen calls.
#include "platform/sdl/window_view.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/whole_scale.h"

namespace platform {

// A whole factor gets nearest-neighbour: every page pixel becomes an equal block, crisp. Any other
// factor gets linear filtering: nearest would make some page pixels a row or a column wider than
// their neighbours, which crawls as the landscape moves; the page is already supersampled, so the
// slight softness costs little.
void FitPicture(Window* window) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(window->renderer, &width, &height);  // real pixels on a HiDPI screen
  const bool whole = WholeScale(width, height, window->client.right, window->client.bottom) != 0;
  SDL_SetTextureScaleMode(window->screen, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

intptr_t PixelsOf(Window* window) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(window->renderer, &width, &height);
  return PackPoint(width, height);
}

bool MakeScreen(Window* window, std::string& error) {
  const int32_t width = window->client.right;
  const int32_t height = window->client.bottom;
  SDL_Texture* screen =
      SDL_CreateTexture(window->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (screen == nullptr) {
    error = SDL_GetError();
    return false;
  }
  if (window->screen != nullptr) SDL_DestroyTexture(window->screen);
  window->screen = screen;
  window->shown.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  window->update.SetBounds(window->client);
  SDL_RenderSetLogicalSize(window->renderer, width, height);  // the page, scaled to fit, aspect kept
  FitPicture(window);
  return true;
}

void ApplyPictureSize(Window* window) {
  const std::optional<Rect> wanted = window->pictureWanted.Take();
  if (!wanted) return;
  const Rect before = window->client;
  window->client = *wanted;
  std::string error;
  if (!MakeScreen(window, error)) {
    std::fprintf(stderr, "The window keeps its %dx%d picture: SDL has no %dx%d texture (%s)\n", before.right,
                 before.bottom, wanted->right, wanted->bottom, error.c_str());
    window->client = before;
    return;
  }
  window->font.FitPage(window->client.bottom);  // text keeps its share of the page
  InvalidateRect(window, nullptr);
}

void ToggleFullscreen(Window* window) {
  SDL_Window* sdlWindow = window->sdlWindow;
  if ((SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_SetWindowFullscreen(sdlWindow, 0);
    // SDL restores the size itself, but not under every window manager.
    SDL_SetWindowSize(sdlWindow, window->windowedWidth, window->windowedHeight);
  } else {
    SDL_GetWindowSize(sdlWindow, &window->windowedWidth, &window->windowedHeight);
    SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

bool HandleWindowKey(Window* window, const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  const bool toggle = code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER));
  if (!toggle && code != SDLK_F12) {
    return false;
  }
  if (key.type == SDL_KEYDOWN && key.repeat == 0) {
    if (toggle) {
      ToggleFullscreen(window);
    } else {
      const int32_t width = window->client.right;
      window->screenshots.Save(window->shown.data(), width, window->client.bottom, width);
    }
  }
  return true;
}

}  // namespace platform
