// win32_window.cpp -- the window and its message loop on the Win32 calls themselves. Every message
// of the window reaches the program's window procedure through one Win32 window procedure; the
// message numbers, key codes and activation states are Win32's own, so they pass unchanged.
#include "platform/win32/windows_api.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/whole_scale.h"
#include "platform/win32/display_timing.h"
#include "platform/win32/game_controllers.h"
#include "platform/win32/pointer_input.h"
#include "platform/win32/text_font.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_window.h"
#include "platform/win32/window_view.h"
#include "platform/window.h"
#include "platform/window_options.h"
#include "platform/window_rules.h"

namespace platform {
namespace {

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

// The last message of a window, however it was destroyed: what it held goes.
void ReleaseWindow(Window* window) {
  if (window->pointerCaptured) {
    CaptureMouse(window, false);  // the cursor is the system's again
  }
  KillTimer(window->handle, kGamepadTimer);
  window->screenshots.Wait();  // a picture being saved is complete before the program ends
  window->update.Close();
  DeleteBitmap(window->shown);
  window->shown = nullptr;
  ReleaseTextFont(window);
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
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return RouteKey(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return RoutePointer(window, message, wParam, lParam);
    case WM_INPUT:
      return RouteRawInput(window, wParam, lParam);
    case WM_SETCURSOR:
      if (HidesCursor(window, lParam)) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_TIMER:
      if (wParam == kGamepadTimer) {
        ReadGamepads(window);
        return 0;
      }
      break;
    case WM_ACTIVATE:
      window->active = LOWORD(wParam) != WA_INACTIVE;
      SetGamepadsActive(window, window->active);
      ConfinePointer(window);
      break;
    case WM_SIZE:
    case WM_MOVE:
      ConfinePointer(window);
      ReadDisplayTiming(window);
      break;
    case WM_DISPLAYCHANGE:
      window->monitor = nullptr;  // the same monitor may show another mode now
      ReadDisplayTiming(window);
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: the size Windows suggests for it.
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      window->destroyed.store(true);
      break;
    case WM_NCDESTROY:
      ReleaseWindow(window);
      break;
    default:
      break;
  }
  return window->proc(window, message, wParam, lParam);
}

// False, with the reason in `error`, when the class can be neither registered nor found.
bool RegisterWindowClass(const std::wstring& className, std::string& error) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = RouteMessage;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));  // the program's own, if it has one
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));  // not the last shape it had
  windowClass.lpszClassName = className.c_str();
  if (RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    return true;  // a second window of the same class finds it registered
  }
  error = "Windows refused the window class: " + SystemErrorText(GetLastError());
  return false;
}

// Windows' frame sizes depend on the monitor's scale and the window's theme, which AdjustWindowRect
// does not always know: the client area is measured once the window exists, and the difference
// made good.
void SetClientSize(HWND handle, int32_t width, int32_t height) {
  RECT client{};
  RECT outer{};
  GetClientRect(handle, &client);
  GetWindowRect(handle, &outer);
  const int32_t missingWidth = width - (client.right - client.left);
  const int32_t missingHeight = height - (client.bottom - client.top);
  if (missingWidth != 0 || missingHeight != 0) {
    SetWindowPos(handle, nullptr, 0, 0, outer.right - outer.left + missingWidth, outer.bottom - outer.top + missingHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

Window* CreateWindow(const char* className, const char* title, int32_t width, int32_t height, WindowProc proc,
                     std::string& error) {
  const std::wstring wideClass = WideText(className);
  if (!RegisterWindowClass(wideClass, error)) {
    return nullptr;
  }
  const WindowOptions& options = GetWindowOptions();
  RECT usable{};  // the primary monitor's desktop less the taskbar, where the window opens
  const int32_t scale = SystemParametersInfoW(SPI_GETWORKAREA, 0, &usable, 0)
                            ? FittingScale(options.scale, width, height, usable.right - usable.left,
                                           usable.bottom - usable.top)
                            : options.scale;
  const int32_t windowedWidth = width * scale;
  const int32_t windowedHeight = height * scale;
  RECT outer{0, 0, windowedWidth, windowedHeight};
  AdjustWindowRect(&outer, kWindowStyle, FALSE);

  auto owned = std::make_unique<Window>();
  Window* window = owned.get();
  window->proc = proc;
  window->client = Rect{0, 0, width, height};
  window->update.SetBounds(window->client);
  window->startFullscreen = options.fullscreen;
  window->shown = CreateBitmap(width, height);
  {
    std::lock_guard guard(MadeWindows().mutex);
    MadeWindows().all.push_back(std::move(owned));
  }
  const auto fail = [&](const std::string& why) {
    error = "Windows cannot open a " + std::to_string(windowedWidth) + "x" + std::to_string(windowedHeight) +
            " window: " + why;
    window->destroyed.store(true);
    return nullptr;
  };
  if (window->shown == nullptr) {
    return fail("no memory for its picture");
  }
  FitTextFont(window);
  const HWND handle = CreateWindowExW(0, wideClass.c_str(), WideText(title).c_str(), kWindowStyle, CW_USEDEFAULT,
                                      CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), window);
  if (handle == nullptr) {
    return fail(SystemErrorText(GetLastError()));
  }
  SetClientSize(handle, windowedWidth, windowedHeight);
  ReadDisplayTiming(window);
  return window;
}

void ShowWindow(Window* window) {
  InvalidateRect(window, nullptr);  // the first paint draws the whole page
  if (window->startFullscreen) {
    ToggleFullscreen(window);
  }
  ::ShowWindow(window->handle, SW_SHOWNORMAL);  // whatever show command the program was started with
  UpdateWindow(window->handle);                // paints before it returns
}

void DestroyWindow(Window* window) {
  if (!window->destroyed.load()) {
    ::DestroyWindow(window->handle);
  }
}

// The window shows all of `shown` scaled, so any change repaints the whole window from it.
void InvalidateRect(Window* window, const Rect* rect) {
  if (window->destroyed.load()) {
    return;  // the handle may no longer name this window
  }
  window->update.Add(rect);
  ::InvalidateRect(window->handle, nullptr, FALSE);
}

// The next paint makes the picture of the new size before it draws (ApplyPictureSize).
bool ResizePicture(Window* window, int32_t width, int32_t height) {
  window->pictureWanted.Ask(width, height);
  InvalidateRect(window, nullptr);
  return true;
}

void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  PostMessageW(window->handle, message, wParam, lParam);
}

bool IsDestroyed(const Window* window) {
  return window->destroyed.load();
}

void ValidateWindow(Window* window) {
  window->update.Take();
  ValidateRect(window->handle, nullptr);
}

intptr_t SystemDefault(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Everything Windows does for a window: the frame, the caption, moving, sizing, the system menu.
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
  TranslateMessage(&native);  // Alt with the space bar reaches the system menu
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
  MessageBoxW(nullptr, WideText(text).c_str(), WideText(caption).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace platform
