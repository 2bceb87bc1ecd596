// places.h -- the views kept for one terrain folder, places 1 to 9 and the last view, in a small
// text file of the user's state folder.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "input/camera_state.h"

namespace app {

struct Places {
  std::optional<input::CameraState> last;                // where the last flight over the folder ended
  std::array<std::optional<input::CameraState>, 9> kept;  // places 1 to 9
};

// The places file of `terrain` (a folder, made absolute and canonical where it exists) in
// `stateFolder` (the user's state folder's flyover folder): one file per folder, named by a hash
// of its path.
std::filesystem::path PlacesFile(const std::filesystem::path& stateFolder, const std::filesystem::path& terrain);

enum class PlacesRead { kAbsent, kRead, kDamaged };

// The places in `file`, kept for `terrain`. kDamaged with `error` naming the file and the fault in
// one line: a line it cannot read, a value out of range, another terrain's file.
PlacesRead ReadPlaces(const std::filesystem::path& file, const std::filesystem::path& terrain, Places& places,
                      std::string& error);

// Replaces `file` with `places`, making its folder first; a reader never sees half a file. False
// with `error` naming the file or folder and the reason.
bool WritePlaces(const std::filesystem::path& file, const std::filesystem::path& terrain, const Places& places,
                 std::string& error);

}  // namespace app
