// wide_text.h -- UTF-8 text as the UTF-16 that the Win32 calls take, and back.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Invalid UTF-8 sequences become U+FFFD.
std::wstring WideText(std::string_view text);

std::string Utf8Text(std::wstring_view text);

// The system's description of a Win32 error code, in UTF-8, with its number.
std::string SystemErrorText(unsigned long code);

}  // namespace platform
