// video_file_absent.cpp -- the video of a build without FFmpeg: Debian has none for mingw.
#include "tools/snapshot/frame_sink.h"

namespace snapshot {

const bool kCanWriteVideo = false;

std::unique_ptr<FrameSink> OpenVideo(const FilmOptions& film, int32_t, int32_t, std::string& error) {
  error = film.video + ": this build writes no video";
  return nullptr;
}

}  // namespace snapshot
