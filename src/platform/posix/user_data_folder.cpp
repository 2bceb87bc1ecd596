// user_data_folder.cpp -- the user's data and state folders by the XDG base directory rules, and
// the same rule for the cache's folder.
#include "platform/user_data_folder.h"

#include <cstdlib>

#include "platform/posix/xdg_data_home.h"

namespace platform {

const char kUserDataFolderHelp[] = "$XDG_DATA_HOME (~/.local/share)";

namespace {

// The variable's folder when it is an absolute path, else `below` in $HOME when HOME is one.
std::optional<std::filesystem::path> XdgFolder(const char* value, const char* home, const char* below) {
  const auto usable = [](const char* path) { return path != nullptr && std::filesystem::path(path).is_absolute(); };
  if (usable(value)) return std::filesystem::path(value);
  if (usable(home)) return std::filesystem::path(home) / below;
  return std::nullopt;
}

bool Found(const std::optional<std::filesystem::path>& found, const char* variable, std::filesystem::path& folder,
           std::string& error) {
  if (!found) {
    error = std::string("HOME or ") + variable + " must be set to an absolute path";
    return false;
  }
  folder = *found;
  return true;
}

}  // namespace

std::optional<std::filesystem::path> XdgDataHome(const char* xdgDataHome, const char* home) {
  return XdgFolder(xdgDataHome, home, ".local/share");
}

std::optional<std::filesystem::path> XdgStateHome(const char* xdgStateHome, const char* home) {
  return XdgFolder(xdgStateHome, home, ".local/state");
}

std::optional<std::filesystem::path> XdgCacheHome(const char* xdgCacheHome, const char* home) {
  return XdgFolder(xdgCacheHome, home, ".cache");
}

bool UserDataFolder(std::filesystem::path& folder, std::string& error) {
  return Found(XdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), "XDG_DATA_HOME", folder, error);
}

bool UserStateFolder(std::filesystem::path& folder, std::string& error) {
  return Found(XdgStateHome(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")), "XDG_STATE_HOME", folder, error);
}

}  // namespace platform
