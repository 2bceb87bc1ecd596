// window_state.cpp -- SDL's window events as Win32's size and show messages, and the display's timing.
#include "platform/sdl/window_state.h"

#include "platform/sdl/window_view.h"
#include "platform/window.h"

namespace platform {
namespace {

Message ShowMessage(Window* window) {
  return Message{window, kWmShowWindow, !window->hidden && !window->covered ? uintptr_t{1} : uintptr_t{0}, 0};
}

// The size in the window's own pixels, which a HiDPI screen has more of than it has points.
Message SizeMessage(Window* window, uintptr_t kind) { return Message{window, kWmSize, kind, PixelsOf(window)}; }

}  // namespace

void ReadDisplayTiming(Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window->sdlWindow, &mode) == 0) {
    window->refreshHz.store(mode.refresh_rate);  // 0 when the display does not say
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(window->renderer, &info) == 0) {
    window->vsync.store((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
  }
}

std::optional<Message> TranslateWindowState(Window* window, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      window->minimised = true;
      return Message{window, kWmSize, kSizeMinimized, 0};
    case SDL_WINDOWEVENT_RESTORED:
      window->minimised = false;
      return SizeMessage(window, kSizeRestored);
    case SDL_WINDOWEVENT_MAXIMIZED:
      window->minimised = false;
      return SizeMessage(window, kSizeMaximized);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      FitPicture(window);
      window->presentPending = true;
      return SizeMessage(window, window->minimised ? kSizeMinimized : kSizeRestored);
    case SDL_WINDOWEVENT_SHOWN:
      window->hidden = false;
      // On X11 a minimised window is unmapped, so mapped again it is no longer minimised, whether
      // or not the window manager says so as well.
      if (window->minimised) {
        window->minimised = false;
        const Message restored = SizeMessage(window, kSizeRestored);
        PostMessage(window, restored.message, restored.wParam, restored.lParam);
      }
      return ShowMessage(window);
    case SDL_WINDOWEVENT_HIDDEN:
      window->hidden = true;
      return ShowMessage(window);
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MOVED:
      ReadDisplayTiming(window);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<Message> TranslateCovered(Window* window, bool covered) {
  if (window->covered == covered) {
    return std::nullopt;
  }
  window->covered = covered;
  return ShowMessage(window);
}

bool IsSeen(const Window* window) {
  return !window->minimised && !window->hidden && !window->covered;
}

DisplayTiming GetDisplayTiming(const Window* window) {
  return DisplayTiming{window->refreshHz.load(), window->vsync.load()};
}

}  // namespace platform
