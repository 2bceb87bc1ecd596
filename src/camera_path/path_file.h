// path_file.h -- the camera path file: a header line naming the format and its version, then one
// key frame a line (time x y heading horizon height), with '#' comments and blank lines allowed.
//
//   flyover-path 1
//   # time    x         y         heading     horizon  height
//   0         5320      5320      -3.1415927  340      0
//   4.5       4420      5320      -3.1415927  340      0
//   6         4220      5420      2.5         360      40
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "camera_path/key_frame.h"

namespace camera_path {

inline constexpr const char* kPathHeader = "flyover-path 1";
inline constexpr std::size_t kMaxLineLength = 1024;         // characters, without the line's end
inline constexpr std::uintmax_t kMaxFileBytes = 64u << 20;  // about a million key frames

// Reads the key frames of `text`, which came from the file `name`. False, with `error` as
// "name:line: reason", for a file that is not a path: no header or another version, a missing,
// extra or non-numeric field, a value out of its range, a time not after the one before, a line
// longer than kMaxLineLength, a control character (a binary file), or no key frame at all.
bool ParsePath(std::string_view text, const std::string& name, std::vector<KeyFrame>& keys, std::string& error);

// ParsePath of the file at `file`; also false when it cannot be read, is not a regular file or
// is larger than kMaxFileBytes, with `error` naming the file.
bool ReadPathFile(const std::filesystem::path& file, std::vector<KeyFrame>& keys, std::string& error);

// The text of a path file holding `keys`: the header, a comment naming the columns, and each
// value in the fewest digits that read back as the same number.
std::string FormatPath(const std::vector<KeyFrame>& keys);

}  // namespace camera_path
