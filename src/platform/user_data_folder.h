// user_data_folder.h -- where a program keeps data of its own for the user, as the system names it.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The folder, not necessarily made yet: on Linux $XDG_DATA_HOME, or ~/.local/share when it is
// unset, empty or relative (the XDG base directory rules); on Windows the local application data
// folder (%LOCALAPPDATA%). False with `error` saying what is missing. Any thread.
bool UserDataFolder(std::filesystem::path& folder, std::string& error);

// How --help names that folder to the user.
extern const char kUserDataFolderHelp[];

}  // namespace platform
