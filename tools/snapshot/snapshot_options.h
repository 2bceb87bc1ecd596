// snapshot_options.h -- the command line of flyover-snapshot, read and checked.
#pragma once

#include <cstdint>
#include <string>

namespace snapshot {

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
  bool help = false;
};

// How to call the tool, for --help and after a bad argument.
extern const char* const kUsage;

// Reads argv[1..argc-1] into `options`. On a bad or missing argument returns false and says why
// in `error`. Bounds keep every later loop finite: the position and heading wraps step by the map
// size and by 2 pi, so values far out of range would take forever or never change a float.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

}  // namespace snapshot
