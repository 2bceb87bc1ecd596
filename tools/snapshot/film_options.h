// film_options.h -- the options that film a flight: a camera path to fly, and a video or a
// numbered picture sequence to write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command_line/command_line.h"

namespace snapshot {

enum class VideoCodec { kH264, kFfv1 };

struct FilmOptions {
  std::string path;       // camera path file; empty for a --camera flight
  std::string video;      // .mp4 or .mkv; empty for none
  std::string framesOut;  // folder of numbered pictures; empty for none
  int32_t fps = 60;
  int32_t quality = 20;   // H.264's constant rate factor: 0 lossless to 51 worst
  VideoCodec codec = VideoCodec::kH264;
  bool qualityGiven = false;
  bool codecGiven = false;

  bool Films() const { return !video.empty() || !framesOut.empty(); }
};

// False in a build without FFmpeg (the Windows one), which refuses --video.
extern const bool kCanWriteVideo;

// The table entries of --path, --video, --frames-out, --fps, --quality and --codec.
std::vector<command_line::Option> FilmOptionTable(FilmOptions& film);

// Checks the film options against each other, once all are read: false with `error` saying why.
bool CheckFilmOptions(const FilmOptions& film, std::string& error);

}  // namespace snapshot
