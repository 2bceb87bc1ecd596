// snapshot_options.h -- the command line of flyover-snapshot, read and checked.
#pragma once

#include <cstdint>
#include <string>

#include "command_line/command_line.h"
#include "tools/snapshot/film_options.h"

namespace snapshot {

inline constexpr int32_t kMaxFrames = 1000000;

struct Options {
  std::string terrain;       // folder with height.tga and albedo.tga
  float x = 0.0f;            // the live camera's start
  float y = 0.0f;
  float heading = 0.0f;
  int32_t horizon = 0;
  double stepX = 0.0;        // added to the live camera between frames
  double stepY = 0.0;
  double stepHeading = 0.0;
  int32_t frames = 1;
  std::string out;           // .ppm or .png; empty for no picture
  bool json = false;
  bool hashes = false;       // print each frame's page hash, one line per frame
  int32_t threads = 0;       // threads per frame; 0 for the renderer's default
  int32_t width = 640;       // the page's size
  int32_t height = 480;
  double fieldOfView = 0.0;  // degrees across; 0 for the classic vertical field of view
  FilmOptions film;          // a camera path to fly instead of the camera and its step; a video
};

extern const command_line::Program kProgram;

// Reads argv[1..argc-1] into `options`; a bad or missing argument is a kError saying why. Bounds
// keep every later loop finite: the position and heading wraps step by the map size and by 2 pi,
// so values far out of range would take forever or never change a float.
command_line::Parsed ParseOptions(int argc, const char* const* argv, Options& options);

}  // namespace snapshot
