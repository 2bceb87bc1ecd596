// tell_user.cpp -- answers of a window program: Windows gives it standard streams only when they
// are redirected, so an answer goes to the console it was started from, or into a message box.
#include "platform/win32/windows_api.h"

#include <cstdio>

#include "platform/win32/wide_text.h"
#include "platform/window.h"

namespace platform {
namespace {

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// A console shows UTF-16 as it is, whatever its code page.
bool WriteToConsole(HANDLE console, const std::string& text) {
  DWORD mode = 0;
  if (!GetConsoleMode(console, &mode)) return false;
  const std::wstring wide = WideText(text);
  DWORD written = 0;
  return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
}

}  // namespace

void TellUser(const char* caption, const std::string& text, bool isError) {
  if (const HANDLE stream = GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE); Usable(stream)) {
    if (!WriteToConsole(stream, text)) {
      std::FILE* file = isError ? stderr : stdout;
      std::fputs(text.c_str(), file);
      std::fflush(file);
    }
    return;
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    // The shell does not wait for a window program and has written its prompt already: the
    // answer starts on a line of its own.
    const bool written = Usable(console) && WriteToConsole(console, "\n" + text);
    if (Usable(console)) CloseHandle(console);
    FreeConsole();
    if (written) return;
  }
  MessageBoxW(nullptr, WideText(text).c_str(), WideText(caption).c_str(),
              MB_OK | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace platform
