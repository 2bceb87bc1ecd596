// x11_connection.cpp -- Xlib's handlers for a lost connection and for errors, and the window's
// background. Xlib calls its handlers on the thread that made the failing call: here always the
// user-interface thread, as nothing else talks to the server.
#include "platform/sdl/x11_connection.h"

#include <SDL_syswm.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/display_loss.h"

namespace platform {
namespace {

::Window watchedWindow = 0;
std::thread::id userInterfaceThread;
std::atomic<bool> windowGone{false};  // an X error may come on any thread

// Xlib exits the process if this returns, while the render thread still runs: it never returns.
// It may run on the render thread too: SDL wakes the user-interface thread through a connection
// of its own, from the thread that queues an event.
int OnConnectionLost(Display* display) {
  EndAfterDisplayLoss(DisplayString(display), std::this_thread::get_id() == userInterfaceThread);
}

// The one window is the only resource the program names that another client can take away; an
// error about any other request is reported and otherwise ignored, as nothing depends on it.
int OnError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable ||
      error->resourceid == watchedWindow) {
    windowGone = true;
    return 0;
  }
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error ignored: %s (request %d.%d)\n", text, error->request_code, error->minor_code);
  return 0;
}

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void WatchX11Connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) {
    return;
  }
  watchedWindow = info.info.x11.window;
  userInterfaceThread = std::this_thread::get_id();
  // A write to a server that has gone raises SIGPIPE, which would end the process by signal before
  // Xlib sees the broken connection; ignored, the write fails and OnConnectionLost reports it.
  std::signal(SIGPIPE, SIG_IGN);
  XSetIOErrorHandler(OnConnectionLost);
  XSetErrorHandler(OnError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // SDL itself ignores DestroyNotify
  // SDL does not ask whether the window is covered; a window nobody can see need not be drawn.
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, watchedWindow, &attributes) != 0) {
    XSelectInput(info.info.x11.display, watchedWindow, attributes.your_event_mask | VisibilityChangeMask);
  }
}

bool X11WindowGone(const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow) {
      windowGone = true;
    }
  }
  return windowGone.load();
}

std::optional<bool> X11Covered(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != VisibilityNotify || x.xvisibility.window != watchedWindow) {
    return std::nullopt;
  }
  return x.xvisibility.state == VisibilityFullyObscured;
}

void SetX11Background(SDL_Window* window, bool white) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) {
    return;
  }
  Display* display = info.info.x11.display;
  if (white) {
    XSetWindowBackground(display, info.info.x11.window, WhitePixel(display, DefaultScreen(display)));
  } else {
    XSetWindowBackgroundPixmap(display, info.info.x11.window, None);
  }
  XFlush(display);
}

}  // namespace platform
