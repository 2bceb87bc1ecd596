// output_check.cpp -- opens the picture's path for appending, as the operating system would judge
// the final write, and takes back the empty file if it made one.
#include "tools/snapshot/output_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/open_file.h"
#include "platform/utf8_path.h"

namespace snapshot {

bool CheckOutputWritable(const std::string& path, std::string& error) {
  const std::filesystem::path file = platform::PathFromUtf8(path);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  const bool existed = std::filesystem::exists(status);
  if (existed && !std::filesystem::is_regular_file(status)) {
    // Opening a folder fails, but opening a FIFO for writing would wait for a reader.
    error = path + ": cannot be written: it is not a regular file";
    return false;
  }
  std::FILE* opened = platform::OpenFile(file, "ab");  // appending changes nothing of an old picture
  if (opened == nullptr) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  std::fclose(opened);
  if (!existed) std::filesystem::remove(file, ec);
  return true;
}

bool CheckFilmOutputWritable(const FilmOptions& film, std::string& error) {
  if (!film.video.empty()) return CheckOutputWritable(film.video, error);
  if (film.framesOut.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(platform::PathFromUtf8(film.framesOut), ec);
  if (ec) {
    error = film.framesOut + ": cannot be made: " + ec.message();
    return false;
  }
  return CheckOutputWritable(platform::Utf8Of(platform::PathFromUtf8(film.framesOut) / "frame-000001.png"), error);
}

}  // namespace snapshot
