// headless_window.cpp -- a window that exists only in memory, for tests and tools: its screen is a
// buffer, its message queue a plain queue, and nothing is ever shown.
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/headless.h"
#include "platform/paint.h"
#include "platform/surface.h"
#include "platform/text_lines.h"
#include "platform/update_region.h"
#include "platform/window.h"
#include "platform/window_rules.h"

namespace platform {

struct Window {
  WindowProc proc = nullptr;
  Rect client;
  std::optional<Rect> pictureWanted;  // guarded by the queue's mutex
  std::vector<uint32_t> screen;
  std::vector<TextLine> text;
  UpdateRegion update;
  Rect paintClip;
  bool destroyed = false;  // user-interface thread only
  bool mouseCaptured = false;
};

namespace {

// The user-interface thread's queue: the quit first, then posted messages, then paints.
struct MessageQueue {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Message> posted;
  Window* window = nullptr;  // the window whose paints GetMessage delivers
  // Every window made. Records last until the process ends, so a late repaint request from
  // another thread never meets freed memory.
  std::deque<std::unique_ptr<Window>> windows;
};

MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

void Wake() {
  MessageQueue& queue = Queue();
  std::lock_guard guard(queue.mutex);  // a waiter between its test and its wait still hears this
  queue.wake.notify_one();
}

Surface ScreenSurface(Window* window) {
  return Surface{window->screen.data() + static_cast<ptrdiff_t>(window->paintClip.top) * window->client.right +
                     window->paintClip.left,
                 window->client.right, window->paintClip};
}

}  // namespace

Window* CreateWindow(const char* /*className*/, const char* /*title*/, int32_t width, int32_t height, WindowProc proc,
                     std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
    return nullptr;
  }
  auto owned = std::make_unique<Window>();
  Window* window = owned.get();
  window->proc = proc;
  window->client = Rect{0, 0, width, height};
  window->screen.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  window->update.SetBounds(window->client);
  {
    std::lock_guard guard(Queue().mutex);
    Queue().window = window;
    Queue().windows.push_back(std::move(owned));
  }
  proc(window, kWmCreate, 0, 0);
  proc(window, kWmSize, 0, static_cast<intptr_t>(width) | (static_cast<intptr_t>(height) << 16));
  return window;
}

void ShowWindow(Window* window) {
  InvalidateRect(window, nullptr);
  if (window->update.Pending()) {
    window->proc(window, kWmPaint, 0, 0);
  }
}

void DestroyWindow(Window* window) {
  if (window->destroyed) {
    return;
  }
  window->destroyed = true;
  window->proc(window, kWmDestroy, 0, 0);
  window->update.Close();
}

void InvalidateRect(Window* window, const Rect* rect) {
  if (window->update.Add(rect)) {
    Wake();
  }
}

// The screen of the new size starts black and is painted whole; its window reports no new pixels,
// as a window that keeps its size while its picture changes does.
bool ResizePicture(Window* window, int32_t width, int32_t height) {
  MessageQueue& queue = Queue();
  std::lock_guard guard(queue.mutex);
  window->pictureWanted = Rect{0, 0, width, height};
  queue.wake.notify_one();
  return true;
}

void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  MessageQueue& queue = Queue();
  std::lock_guard guard(queue.mutex);
  queue.posted.push_back(Message{window, message, wParam, lParam});
  queue.wake.notify_one();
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
  MessageQueue& queue = Queue();
  std::unique_lock guard(queue.mutex);
  for (;;) {
    if (TakeQuitMessage(message)) {
      return false;
    }
    if (Window* window = queue.window; window != nullptr && window->pictureWanted) {
      window->client = *window->pictureWanted;
      window->pictureWanted.reset();
      window->screen.assign(static_cast<size_t>(window->client.right) * static_cast<size_t>(window->client.bottom), 0);
      window->update.SetBounds(window->client);
      window->update.Add(nullptr);
    }
    if (!queue.posted.empty()) {
      message = queue.posted.front();
      queue.posted.pop_front();
      return true;
    }
    if (queue.window != nullptr && queue.window->update.Pending()) {
      message = Message{queue.window, kWmPaint, 0, 0};
      return true;
    }
    queue.wake.wait(guard);
  }
}

void ShowMessageBox(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
}

Rect BeginPaint(Window* window) {
  window->paintClip = window->update.Take().value_or(Rect{});
  return window->paintClip;
}

void CopyBitmap(Window* window, int32_t x, int32_t y, int32_t width, int32_t height,
                const Bitmap& bitmap, int32_t sourceX, int32_t sourceY) {
  if (!IsEmpty(window->paintClip)) {
    CopyBitmapRows(ScreenSurface(window), x, y, width, height, bitmap, sourceX, sourceY);
  }
}

void DrawText(Window* window, const std::string& text, const Rect& bounds) {
  window->text.clear();
  int32_t top = bounds.top;
  for (std::string_view line : SplitLines(text)) {
    window->text.push_back(TextLine{bounds.left, top, std::string(line)});
    top += kHeadlessLineHeight;
  }
}

void EndPaint(Window* window) {
  window->paintClip = Rect{};
}

const std::vector<uint32_t>& ScreenPixels(const Window* window) {
  return window->screen;
}

const std::vector<TextLine>& DrawnText(const Window* window) {
  return window->text;
}

bool IsDestroyed(const Window* window) {
  return window->destroyed;
}

bool CaptureMouse(Window* window, bool captured) {
  window->mouseCaptured = captured;
  return captured;
}

bool IsMouseCaptured(const Window* window) {
  return window->mouseCaptured;
}

// A 60 Hz display without vsync: frames are paced by the clock.
DisplayTiming GetDisplayTiming(const Window* /*window*/) { return DisplayTiming{60.0, false}; }

}  // namespace platform
