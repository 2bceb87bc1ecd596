// user_data_folder.cpp -- the user's data folder by the XDG base directory rules.
#include "platform/user_data_folder.h"

#include <cstdlib>

#include "platform/posix/xdg_data_home.h"

namespace platform {

const char kUserDataFolderHelp[] = "$XDG_DATA_HOME (~/.local/share)";

std::optional<std::filesystem::path> XdgDataHome(const char* xdgDataHome, const char* home) {
  const auto usable = [](const char* path) { return path != nullptr && std::filesystem::path(path).is_absolute(); };
  if (usable(xdgDataHome)) return std::filesystem::path(xdgDataHome);
  if (usable(home)) return std::filesystem::path(home) / ".local" / "share";
  return std::nullopt;
}

bool UserDataFolder(std::filesystem::path& folder, std::string& error) {
  const auto found = XdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!found) {
    error = "HOME or XDG_DATA_HOME must be set to an absolute path";
    return false;
  }
  folder = *found;
  return true;
}

}  // namespace platform
