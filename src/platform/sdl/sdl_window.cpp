// sdl_window.cpp -- the window and its message loop over SDL2. Every SDL video and event call is
// made on the user-interface thread, except SDL_PushEvent, which SDL allows from any thread.
// SDL is never shut down: the process ends right after the window, and SDL_Quit would unload the
// X11 libraries it opened, leaving their allocations as leaks nobody can attribute.
#include <SDL.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "platform/window.h"
#include "platform/window_rules.h"
#include "platform/sdl/game_controllers.h"
#include "platform/sdl/key_codes.h"
#include "platform/sdl/pointer_events.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_state.h"
#include "platform/sdl/window_view.h"
#include "platform/sdl/x11_connection.h"
#include "platform/whole_scale.h"
#include "platform/window_options.h"

namespace platform {
namespace {

// Three event types of our own: "a paint is pending", "a posted message" and "the picture changes
// size". Registered before any other thread exists.
Uint32 repaintEvent = 0;
Uint32 postedEvent = 0;
Uint32 pictureEvent = 0;

// The one window. The record lasts until the process ends, so a late repaint request from another
// thread never meets freed memory.
std::unique_ptr<Window> theWindow;

// True when the event is in SDL's queue (a full or filtered queue refuses it).
bool PushWake(Uint32 type, uint32_t code, void* data1, void* data2) {
  SDL_Event event{};
  event.type = type;
  event.user.code = static_cast<Sint32>(code);
  event.user.data1 = data1;
  event.user.data2 = data2;
  return SDL_PushEvent(&event) > 0;
}

// The message an SDL event stands for, or nothing when it stands for none.
std::optional<Message> Translate(const SDL_Event& event) {
  Window* window = theWindow.get();
  if (event.type == repaintEvent) {
    window->wakePosted.store(false);  // before the test, so a request made now posts again
    if (window->update.Pending()) {
      return Message{window, kWmPaint, 0, 0};
    }
    return std::nullopt;
  }
  if (event.type == postedEvent) {
    return Message{window, static_cast<uint32_t>(event.user.code), reinterpret_cast<uintptr_t>(event.user.data1),
                   reinterpret_cast<intptr_t>(event.user.data2)};
  }
  if (event.type == pictureEvent) {
    return std::nullopt;  // only a wake-up: GetMessage makes the picture's new size
  }
  switch (event.type) {
    case SDL_QUIT:  // SIGTERM or SIGINT
      return Message{window, kWmClose, 0, 0};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return Message{window, kWmClose, 0, 0};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return Message{window, kWmActivate, kWaActive, 0};
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return Message{window, kWmActivate, kWaInactive, 0};
        case SDL_WINDOWEVENT_EXPOSED:
          InvalidateRect(window, nullptr);
          return std::nullopt;
        default:
          return TranslateWindowState(window, event.window);
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (HandleWindowKey(window, event.key)) {
        return std::nullopt;
      }
      // Presses with Alt, and F10, are the window system's: Alt+F4 closes, the rest do nothing.
      // Every release is delivered, so a key let go while Alt is down does not stay held.
      const bool down = event.type == SDL_KEYDOWN;
      if (down && ((event.key.keysym.mod & KMOD_ALT) != 0 || event.key.keysym.sym == SDLK_F10)) {
        if (event.key.keysym.sym == SDLK_F4) {
          return Message{window, kWmClose, 0, 0};
        }
        return std::nullopt;
      }
      return Message{window, down ? kWmKeyDown : kWmKeyUp, VirtualKeyOf(event.key.keysym.sym),
                     KeyParameterOf(event.key.keysym.scancode, event.key.repeat != 0)};
    }
    case SDL_SYSWMEVENT:
      if (const std::optional<bool> covered = X11Covered(event)) {
        return TranslateCovered(window, *covered);
      }
      return std::nullopt;
    default:
      if (std::optional<Message> pointer = TranslatePointer(window, event)) {
        return pointer;
      }
      return TranslateController(window, event);
  }
}

// SDL falls back to drivers that show nothing when there is no display; a window nobody can see
// or close is no window. They serve only when asked for by name (tests use "dummy").
bool ShowsNothing(const char* driver) {
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
  return invisible && (requested == nullptr || SDL_strcasecmp(requested, driver) != 0);
}

// Why only `driver` serves: a display that is named but cannot be reached is a different fault
// for the user to fix than none named at all.
std::string NoDisplayReason(const char* driver) {
  const std::string found =
      std::string("SDL found only its \"") + (driver != nullptr ? driver : "") + "\" video driver";
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* name = SDL_getenv(variable);
    if (name != nullptr && *name != '\0') {
      return std::string("the display ") + variable + "=" + name + " cannot be reached (" + found + ")";
    }
  }
  return "there is no display to show it on (" + found + "; is DISPLAY set?)";
}

}  // namespace

Window* CreateWindow(const char* /*className*/, const char* title, int32_t width, int32_t height, WindowProc proc,
                     std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL cannot start its video: ") + SDL_GetError();
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "No game controllers: %s\n", SDL_GetError());  // the keys and the mouse still fly
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver == nullptr || ShowsNothing(driver)) {
    error = NoDisplayReason(driver);
    SDL_Quit();
    return nullptr;
  }
  repaintEvent = SDL_RegisterEvents(3);
  if (repaintEvent == static_cast<Uint32>(-1)) {
    error = "SDL has no room for the program's events";
    return nullptr;
  }
  postedEvent = repaintEvent + 1;
  pictureEvent = repaintEvent + 2;
  auto window = std::make_unique<Window>();
  window->proc = proc;
  window->client = Rect{0, 0, width, height};
  const WindowOptions& options = GetWindowOptions();
  SDL_Rect usable{};
  const int32_t scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                            ? FittingScale(options.scale, width, height, usable.w, usable.h)
                            : options.scale;
  window->windowedWidth = width * scale;
  window->windowedHeight = height * scale;
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window->sdlWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                       window->windowedWidth, window->windowedHeight, flags);
  if (window->sdlWindow != nullptr) {
    window->renderer = SDL_CreateRenderer(window->sdlWindow, -1, options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  }
  std::string screenError;
  if (window->renderer == nullptr || !MakeScreen(window.get(), screenError)) {
    error = std::string("SDL cannot open a ") + std::to_string(window->windowedWidth) + "x" +
            std::to_string(window->windowedHeight) + " window: " + SDL_GetError();
    if (window->renderer != nullptr) {
      SDL_DestroyRenderer(window->renderer);
    }
    if (window->sdlWindow != nullptr) {
      SDL_DestroyWindow(window->sdlWindow);
    }
    return nullptr;
  }
  std::string fontError;
  if (!window->font.Open(height, fontError)) {
    std::fprintf(stderr, "No font for status texts (%s); they go to standard error.\n", fontError.c_str());
  }
  ReadDisplayTiming(window.get());
  WatchX11Connection(window->sdlWindow);
  theWindow = std::move(window);
  proc(theWindow.get(), kWmCreate, 0, 0);
  proc(theWindow.get(), kWmSize, 0, PixelsOf(theWindow.get()));
  return theWindow.get();
}

// The first present of a renderer can take half a second (a driver compiles its shaders then), so
// it happens while the window is hidden; the mapped window is white from the start and shows the
// white page at once.
void ShowWindow(Window* window) {
  InvalidateRect(window, nullptr);
  if (window->update.Pending()) {
    window->proc(window, kWmPaint, 0, 0);
  }
  Present(window);
  SetX11Background(window->sdlWindow, true);
  SDL_ShowWindow(window->sdlWindow);
  Present(window);
  SetX11Background(window->sdlWindow, false);
}

void DestroyWindow(Window* window) {
  if (window->destroyed) {
    return;
  }
  window->destroyed = true;
  window->proc(window, kWmDestroy, 0, 0);
  window->screenshots.Wait();  // a picture being saved is complete before the program ends
  window->update.Close();
  window->font.Close();
  if (!window->gone) {
    SDL_DestroyTexture(window->screen);
    SDL_DestroyRenderer(window->renderer);
    SDL_DestroyWindow(window->sdlWindow);
  }
  window->screen = nullptr;
  window->renderer = nullptr;
  window->sdlWindow = nullptr;
}

void InvalidateRect(Window* window, const Rect* rect) {
  // At most one repaint event waits in SDL's queue however fast the requests come.
  if (window->update.Add(rect) && !window->wakePosted.exchange(true) &&
      !PushWake(repaintEvent, 0, nullptr, nullptr)) {
    window->wakePosted.store(false);  // nothing is queued, so the next request must try again
  }
}

bool ResizePicture(Window* window, int32_t width, int32_t height) {
  window->pictureWanted.Ask(width, height);
  PushWake(pictureEvent, 0, nullptr, nullptr);  // GetMessage makes it before it waits again
  return true;
}

void PostMessage(Window* /*window*/, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  PushWake(postedEvent, message, reinterpret_cast<void*>(wParam), reinterpret_cast<void*>(lParam));
}

bool IsDestroyed(const Window* window) {
  return window->destroyed;
}

void ValidateWindow(Window* window) {
  window->update.Take();
}

intptr_t SystemDefault(Window* /*window*/, uint32_t /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/) {
  return 0;
}

intptr_t DeliverMessage(const Message& message) {
  return message.window->proc(message.window, message.message, message.wParam, message.lParam);
}

bool GetMessage(Message& message) {
  for (;;) {
    if (TakeQuitMessage(message)) {
      return false;
    }
    Window* window = theWindow.get();
    // A window nobody can see presents nothing: a present that waits for the display's refresh
    // may wait for ever there. What is pending is presented once it can be seen again.
    if (window != nullptr && !window->destroyed) {
      ApplyPictureSize(window);
      if (window->presentPending && IsSeen(window)) Present(window);
    }
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
      std::fprintf(stderr, "The window's events are lost: %s\n", SDL_GetError());
      message = Message{nullptr, kWmQuit, 1, 0};
      return false;
    }
    if (window != nullptr && !window->destroyed && X11WindowGone(event)) {
      window->gone = true;  // another client destroyed it: closed, with nothing left to release
      DestroyWindow(window);
      continue;
    }
    if (const std::optional<Message> translated = Translate(event)) {
      message = *translated;
      return true;
    }
  }
}

void ShowMessageBox(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);  // fails quietly without a display
}

}  // namespace platform
