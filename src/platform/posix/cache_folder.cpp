// cache_folder.cpp -- the cache folder of the XDG base directories.
#include "platform/cache_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/xdg_data_home.h"

namespace platform {

// Finds the cache folder from the environment, and makes a folder from its topmost part down,
// since mkdir adds only one level.
std::filesystem::path CacheFolder() {
  const std::optional<std::filesystem::path> cache = XdgCacheHome(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
  return cache ? *cache / "flyover" : std::filesystem::path();
}

bool MakeCacheFolder(const std::filesystem::path& folder, std::string& problem) {
  std::filesystem::path made;
  // For /a/b, `made` grows as /, /a, /a/b.
  for (const auto& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    problem = made.string() + " cannot be made (" + std::strerror(errno) + ")";
    return false;
  }
  // EEXIST also comes from a plain file, so the last part is checked here; an empty `folder` skips
  // the loop and fails here too.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    problem = folder.string() + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace platform
