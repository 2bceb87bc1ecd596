// output_check.h -- whether the picture file can be written, asked before any work is done.
#pragma once

#include <string>

#include "tools/snapshot/film_options.h"

namespace snapshot {

// True when `path` can be opened for writing as a regular file: its folder exists and takes new
// files, or the file exists and may be overwritten. Leaves an existing file as it was and creates
// none. On failure says why in `error`, naming the path.
bool CheckOutputWritable(const std::string& path, std::string& error);

// The same for a film's output, the video or the folder of pictures (made here when missing).
bool CheckFilmOutputWritable(const FilmOptions& film, std::string& error);

}  // namespace snapshot
