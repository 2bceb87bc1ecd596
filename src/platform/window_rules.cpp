// window_rules.cpp -- the default procedure, dispatch and the quit message, for every variant.
#include "platform/window_rules.h"

#include <mutex>
#include <optional>

#include "platform/window.h"

namespace platform {
namespace {

struct Quit {
  std::mutex mutex;
  std::optional<int> exitCode;
};

Quit& PendingQuit() {
  static Quit quit;
  return quit;
}

}  // namespace

intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case kWmClose:
      DestroyWindow(window);
      return 0;
    case kWmPaint:
      ValidateWindow(window);  // a paint nobody draws must not come back at once
      return 0;
    default:
      return SystemDefault(window, message, wParam, lParam);
  }
}

intptr_t DispatchMessage(const Message& message) {
  if (message.window == nullptr || IsDestroyed(message.window)) {
    return 0;  // a message for a window that is gone
  }
  return DeliverMessage(message);
}

// Posted on the user-interface thread, which looks at the quit before it waits for anything else.
void PostQuitMessage(int exitCode) {
  std::lock_guard guard(PendingQuit().mutex);
  PendingQuit().exitCode = exitCode;
}

bool TakeQuitMessage(Message& message) {
  std::lock_guard guard(PendingQuit().mutex);
  if (!PendingQuit().exitCode) {
    return false;
  }
  message = Message{nullptr, kWmQuit, static_cast<uintptr_t>(*PendingQuit().exitCode), 0};
  PendingQuit().exitCode.reset();
  return true;
}

}  // namespace platform
