// xdg_data_home.h -- the XDG base directory rule for the user's data folder.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share when HOME is one; an empty
// value counts as unset. Nothing when neither will do.
std::optional<std::filesystem::path> XdgDataHome(const char* xdgDataHome, const char* home);

}  // namespace platform
