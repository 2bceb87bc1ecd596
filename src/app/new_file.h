// new_file.h -- files the viewer writes into the current folder, named by the local time and
// never written over.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

namespace app {

// `prefix` followed by the local time `now` as YYYYMMDD-HHMMSS.
std::string TimeStampedStem(const std::string& prefix, std::time_t now);

// Opens a new file `stem` + `extension` for writing, or `stem`-2 + `extension`, `stem`-3 ... when
// the name is taken: never a file that exists, on any system. Null, with errno set, when no file
// can be made; `path` names the file opened or the last one tried.
std::FILE* CreateNewFile(const std::string& stem, const std::string& extension, std::string& path);

}  // namespace app
