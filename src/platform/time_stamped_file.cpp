// time_stamped_file.cpp -- the first free name of a time stamp, taken by exclusive creation, so that
// two savers never pick the same one.
#include "platform/time_stamped_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/local_time.h"
#include "platform/open_file.h"
#include "platform/utf8_path.h"

namespace platform {
namespace {

std::string Stamp(std::time_t now) {
  const std::tm local = LocalTime(now);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

// The name the user can find the file by, from wherever they look.
std::string Shown(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return Utf8Of(error ? path : absolute);
}

// `stem` + `extension`, or `stem`-2 + `extension` ... made new; null with errno set when a name
// that is free cannot be made, `path` then the one tried.
std::FILE* CreateFirstFree(const std::string& stem, const std::string& extension, std::filesystem::path& path) {
  for (int number = 1;; ++number) {
    path = PathFromUtf8(number == 1 ? stem + extension : stem + "-" + std::to_string(number) + extension);
    std::FILE* file = OpenFile(path, "wbx");
    if (file != nullptr || errno != EEXIST) {
      return file;
    }
  }
}

}  // namespace

bool WriteTimeStampedFile(const std::string& prefix, std::time_t now, const std::string& extension,
                          const std::function<bool(std::FILE*)>& write, std::string& shown, std::string& problem) {
  std::filesystem::path path;
  std::FILE* file = CreateFirstFree(prefix + Stamp(now), extension, path);
  const int error = errno;
  shown = Shown(path);
  if (file == nullptr) {
    problem = std::strerror(error);
    return false;
  }
  const bool written = write(file);
  if (std::fclose(file) != 0 || !written) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // no cut file is left behind
    problem = "writing failed";
    return false;
  }
  return true;
}

}  // namespace platform
