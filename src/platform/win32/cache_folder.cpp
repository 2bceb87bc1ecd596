// cache_folder.cpp -- the cache folder under the user's local application data.
#include "platform/cache_folder.h"

#include "platform/user_data_folder.h"
#include "platform/utf8_path.h"

namespace platform {

// Names a cache folder beneath the user data folder and creates it on request; an empty path means
// no user data folder was found.
std::filesystem::path CacheFolder() {
  std::filesystem::path local;
  std::string unused;
  if (!UserDataFolder(local, unused)) return {};
  return local / "flyover" / "cache";
}

bool MakeCacheFolder(const std::filesystem::path& folder, std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Success is judged by the folder's existence, because create_directories returns false for one
  // already there.
  if (std::filesystem::is_directory(folder, ec)) return true;
  problem = Utf8Of(folder) + " cannot be made" + (ec ? " (" + ec.message() + ")" : std::string());
  return false;
}

}  // namespace platform
