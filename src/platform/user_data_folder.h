// user_data_folder.h -- where a program keeps data of its own for the user, and the state it keeps
// between runs, as the system names them.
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

// The folder for state kept between runs (where the viewer keeps its places), not necessarily
// made yet: on Linux $XDG_STATE_HOME, or ~/.local/state when it is unset, empty or relative; on
// Windows the local application data folder, as for data. False with `error` saying what is
// missing. Any thread.
bool UserStateFolder(std::filesystem::path& folder, std::string& error);

}  // namespace platform
