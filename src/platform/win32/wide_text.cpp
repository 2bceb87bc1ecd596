// wide_text.cpp -- conversions through MultiByteToWideChar and WideCharToMultiByte.
#include "platform/win32/wide_text.h"

#include "platform/win32/windows_api.h"

namespace platform {

std::wstring WideText(std::string_view text) {
  // The conversion call treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) {
    return std::wstring();
  }
  const int size = static_cast<int>(text.size());
  // The first call only measures, the second fills. With the length passed explicitly, the text
  // needs no terminating null and none is counted.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Text(std::wstring_view text) {
  if (text.empty()) {
    return std::string();
  }
  const int size = static_cast<int>(text.size());
  // Measured in bytes, which can outnumber the UTF-16 units: "é" is one unit and two bytes.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring_view text(buffer, length);
  // System messages end in a full stop and line break, which would split the sentence: code 5
  // becomes "Access is denied (5)" in English.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) {
    text.remove_suffix(1);
  }
  std::string described = Utf8Text(text);
  // Freed only after the conversion, because text is a view into this buffer.
  LocalFree(buffer);
  return (described.empty() ? "error" : described) + " (" + std::to_string(code) + ")";
}

}  // namespace platform
