// open_file.h -- a C stream on a file named by a path, with every character of the name kept.
#pragma once

#include <cstdio>
#include <filesystem>

namespace platform {

// std::fopen for `path`, with `mode` "rb", "wb" or "ab"; "wbx" makes a new file only, and fails
// with errno EEXIST when the name is taken. Null with errno set on failure. Any thread.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

}  // namespace platform
