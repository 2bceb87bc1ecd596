// win32_window.cpp -- the window and its message loop on the Win32 calls themselves. Every message
// of the window reaches the program's window procedure through one Win32 window procedure; the
// message numbers, key codes and activation states are Win32's own, so they pass unchanged.
#include "platform/win32/windows_api.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_window.h"
#include "platform/window.h"
#include "platform/window_rules.h"

namespace platform {
namespace {

// A fixed-size window with a close and a minimise box and no maximise box.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Every window made. Records last until the process ends, so a late repaint request from another
// thread never meets freed memory.
struct Windows {
  std::mutex mutex;
  std::deque<std::unique_ptr<Window>> all;
};

Windows& MadeWindows() {
  static Windows windows;
  return windows;
}

// The record of one of this program's windows, or null for any other window of the thread.
Window* RecordOf(HWND handle) {
  std::lock_guard guard(MadeWindows().mutex);
  for (const std::unique_ptr<Window>& window : MadeWindows().all) {
    if (window->handle == handle) {
      return window.get();
    }
  }
  return nullptr;
}

// The record rides in on the creation parameter and is kept with the window from its first
// message on; the few messages before it go to the system default.
LRESULT CALLBACK RouteMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->handle = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (window == nullptr) {
    return DefWindowProcW(handle, message, wParam, lParam);
  }
  if (message == WM_DESTROY) {
    window->destroyed.store(true);
  }
  return window->proc(window, message, wParam, lParam);
}

// False, with the reason in `error`, when the class can be neither registered nor found.
bool RegisterWindowClass(const std::wstring& className, std::string& error) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = RouteMessage;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className.c_str();
  if (RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    return true;  // a second window of the same class finds it registered
  }
  error = "Windows refused the window class: " + SystemErrorText(GetLastError());
  return false;
}

}  // namespace

Window* CreateWindow(const char* className, const char* title, int32_t width, int32_t height, WindowProc proc,
                     std::string& error) {
  const std::wstring wideClass = WideText(className);
  if (!RegisterWindowClass(wideClass, error)) {
    return nullptr;
  }
  // The outer size that gives a client area of exactly width x height, so the whole page is seen.
  RECT outer{0, 0, width, height};
  AdjustWindowRect(&outer, kWindowStyle, FALSE);

  auto owned = std::make_unique<Window>();
  Window* window = owned.get();
  window->proc = proc;
  window->client = Rect{0, 0, width, height};
  {
    std::lock_guard guard(MadeWindows().mutex);
    MadeWindows().all.push_back(std::move(owned));
  }
  const HWND handle = CreateWindowExW(0, wideClass.c_str(), WideText(title).c_str(), kWindowStyle, CW_USEDEFAULT,
                                      CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), window);
  if (handle == nullptr) {
    error = "Windows cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
            " window: " + SystemErrorText(GetLastError());
    window->destroyed.store(true);
    return nullptr;
  }
  return window;
}

void ShowWindow(Window* window) {
  ::ShowWindow(window->handle, SW_SHOWNORMAL);  // whatever show command the program was started with
  UpdateWindow(window->handle);                // paints before it returns
}

void DestroyWindow(Window* window) {
  if (!window->destroyed.load()) {
    ::DestroyWindow(window->handle);
  }
}

void InvalidateRect(Window* window, const Rect* rect) {
  if (window->destroyed.load()) {
    return;  // the handle may no longer name this window
  }
  if (rect == nullptr) {
    ::InvalidateRect(window->handle, nullptr, FALSE);
    return;
  }
  const RECT area{rect->left, rect->top, rect->right, rect->bottom};
  ::InvalidateRect(window->handle, &area, FALSE);
}

// The Win32 window keeps the size it opened with; its picture does too.
bool ResizePicture(Window* /*window*/, int32_t /*width*/, int32_t /*height*/) { return false; }

void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  PostMessageW(window->handle, message, wParam, lParam);
}

bool IsDestroyed(const Window* window) {
  return window->destroyed.load();
}

void ValidateWindow(Window* window) {
  ValidateRect(window->handle, nullptr);
}

intptr_t SystemDefault(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Everything Windows does for a window: the frame, the caption, moving, the system menu, Alt+F4.
  return DefWindowProcW(window->handle, message, wParam, lParam);
}

intptr_t DeliverMessage(const Message& message) {
  MSG native{};
  native.hwnd = message.window->handle;
  native.message = message.message;
  native.wParam = message.wParam;
  native.lParam = message.lParam;
  native.time = static_cast<DWORD>(GetMessageTime());
  const DWORD position = GetMessagePos();
  native.pt = POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  TranslateMessage(&native);  // Alt with a letter or the space bar reaches the system menu
  return DispatchMessageW(&native);
}

bool GetMessage(Message& message) {
  for (;;) {
    if (TakeQuitMessage(message)) {
      return false;
    }
    MSG native{};
    const BOOL got = GetMessageW(&native, nullptr, 0, 0);
    if (got == -1) {
      std::fprintf(stderr, "The window's messages are lost: %s\n", SystemErrorText(GetLastError()).c_str());
      message = Message{nullptr, kWmQuit, 1, 0};
      return false;
    }
    if (got == 0) {  // a quit posted by someone else
      message = Message{nullptr, kWmQuit, native.wParam, 0};
      return false;
    }
    if (Window* window = RecordOf(native.hwnd)) {
      message = Message{window, native.message, native.wParam, native.lParam};
      return true;
    }
    if (native.hwnd != nullptr) {
      // A window the system made for this thread: it is served as Windows would, unseen.
      TranslateMessage(&native);
      DispatchMessageW(&native);
    }
  }
}

void ShowMessageBox(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  MessageBoxW(nullptr, WideText(text).c_str(), WideText(caption).c_str(), MB_OK);
}

// The Win32 window does not capture the pointer yet: M leaves it free and drags still look.
void CaptureMouse(Window* /*window*/, bool /*captured*/) {}

// No vsync here yet: the pacing keeps to the display's refresh rate by the clock.
DisplayTiming GetDisplayTiming(const Window* window) {
  DisplayTiming timing;
  if (HDC context = GetDC(window->handle)) {
    const int refresh = GetDeviceCaps(context, VREFRESH);
    timing.refreshHz = refresh > 1 ? refresh : 0.0;  // 0 and 1 stand for the hardware's default
    ReleaseDC(window->handle, context);
  }
  return timing;
}

}  // namespace platform
