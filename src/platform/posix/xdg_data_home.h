// xdg_data_home.h -- the XDG base directory rules for the user's data, state and cache folders.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share when HOME is one; an empty
// value counts as unset. Nothing when neither will do.
std::optional<std::filesystem::path> XdgDataHome(const char* xdgDataHome, const char* home);

// The same for $XDG_STATE_HOME and $HOME/.local/state.
std::optional<std::filesystem::path> XdgStateHome(const char* xdgStateHome, const char* home);

// The same for $XDG_CACHE_HOME and $HOME/.cache.
std::optional<std::filesystem::path> XdgCacheHome(const char* xdgCacheHome, const char* home);

}  // namespace platform
