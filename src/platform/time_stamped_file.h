// time_stamped_file.h -- the files a key press saves into the current folder (a picture, a camera
// path), named by the local time and never written over.
#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace platform {

// Writes a new file `prefix`YYYYMMDD-HHMMSS`extension`, named by the local time `now`, or with -2,
// -3 ... before the extension when that name is taken: never over a file that exists, on any
// system. `prefix` is UTF-8 and may begin with a folder. `write` fills the open file and says
// whether it could. True with `shown` the file's absolute name; false with `shown` the name that
// could not be made or written, `problem` why, and no file left behind. Any thread.
bool WriteTimeStampedFile(const std::string& prefix, std::time_t now, const std::string& extension,
                          const std::function<bool(std::FILE*)>& write, std::string& shown, std::string& problem);

}  // namespace platform
