// cache_folder.h -- where this program keeps files it can always make again.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// $XDG_CACHE_HOME/flyover, or $HOME/.cache/flyover when XDG_CACHE_HOME is unset, empty or not
// an absolute path; on Windows %LOCALAPPDATA%\flyover\cache. Empty when the environment names
// no such place.
std::filesystem::path CacheFolder();

// Makes `folder`, and the folders above it that are missing, each new one for the user alone.
// False with `problem` when it cannot, or when something other than a folder is in the way.
bool MakeCacheFolder(const std::filesystem::path& folder, std::string& problem);

}  // namespace platform
