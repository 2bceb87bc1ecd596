// new_file.cpp -- exclusive creation through open(O_EXCL): the "x" of fopen is C11's, which the
// Windows C runtime of the mingw build ignores, so there it would write over a file.
#include "app/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace app {

namespace {

#ifdef O_BINARY
constexpr int kBinary = O_BINARY;  // the line ends as written
#else
constexpr int kBinary = 0;
#endif

std::tm LocalTime(std::time_t now) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

}  // namespace

std::string TimeStampedStem(const std::string& prefix, std::time_t now) {
  const std::tm local = LocalTime(now);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return prefix + stamp;
}

std::FILE* CreateNewFile(const std::string& stem, const std::string& extension, std::string& path) {
  for (int number = 1;; ++number) {
    path = number == 1 ? stem + extension : stem + "-" + std::to_string(number) + extension;
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | kBinary, 0644);
    if (descriptor >= 0) {
      std::FILE* file = fdopen(descriptor, "wb");
      if (file == nullptr) close(descriptor);
      return file;
    }
    if (errno != EEXIST) return nullptr;
  }
}

}  // namespace app
