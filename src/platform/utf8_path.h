// utf8_path.h -- file names as the UTF-8 text that command lines and messages carry. A path made
// from a narrow string would be read in the system's own code page, which on Windows is not UTF-8
// and loses every character outside it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// On Linux the bytes as they are; on Windows the UTF-16 the wide file calls take.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The name as UTF-8, whatever it holds: never an exception for a character the code page lacks.
inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace platform
