// open_file.cpp -- the C runtime's wide calls; its fopen would read the name in the ANSI code page,
// and msvcrt's knows no "x", so a new file is made through _wopen with _O_EXCL.
#include "platform/open_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <string_view>

namespace platform {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  const std::string_view asked(mode);
  if (asked.find('x') == std::string_view::npos) {
    const std::wstring wideMode(asked.begin(), asked.end());
    return _wfopen(path.c_str(), wideMode.c_str());
  }
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd == -1) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) _close(fd);
  return file;
}

}  // namespace platform
