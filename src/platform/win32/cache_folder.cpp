// cache_folder.cpp -- the cache folder under the user's local application data.
#include "platform/cache_folder.h"

#include <cstdlib>

namespace platform {

std::filesystem::path CacheFolder() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || local[0] == L'\0') return {};
  return std::filesystem::path(local) / "flyover" / "cache";
}

bool MakeCacheFolder(const std::filesystem::path& folder, std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (std::filesystem::is_directory(folder, ec)) return true;
  problem = folder.string() + " cannot be made" + (ec ? " (" + ec.message() + ")" : std::string());
  return false;
}

}  // namespace platform
