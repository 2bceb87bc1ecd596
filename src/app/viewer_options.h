// viewer_options.h -- the viewer's command line: flyover [OPTIONS] [DIR].
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/frame_pacer.h"
#include "command_line/camera_option.h"
#include "command_line/command_line.h"

namespace app {

constexpr int32_t kMaxScale = 8;
constexpr int32_t kMaxThreads = 64;  // as the snapshot tool: the default stops at 8, a user may ask for more
constexpr int32_t kMaxFps = 1000;

struct ViewerOptions {
  std::filesystem::path terrain = ".";  // the folder holding height.tga and albedo.tga
  bool defaultTerrain = false;          // --default: `terrain` is the default folder, made there when missing
  int32_t scale = 1;                    // the window opens at scale x the page's size
  bool fullscreen = false;
  int32_t threads = 0;                  // drawing threads; 0 when not given
  Pacing pacing = Pacing::kDisplay;
  int32_t fps = 0;                      // --fps: at most this many frames a second; 0 for the display's rate
  std::optional<command_line::CameraStart> camera;  // --camera: where the flight starts
  std::optional<std::pair<double, double>> at;      // --at: latitude and longitude to start above
  int32_t pageWidth = 640;              // --resolution WxH: the size of the frames drawn
  int32_t pageHeight = 480;
  bool windowResolution = false;        // --resolution window: frames of the window's own pixels
  double fieldOfView = 0.0;             // --fov: degrees across; 0 for the classic view
  std::filesystem::path play;           // --play: a camera path to fly; empty for none
  bool loop = false;                    // --loop: fly it again and again
};

extern const command_line::Program kViewer;

// Reads argv[1..argc-1], UTF-8, into `options`; --default and a folder exclude each other. With
// --default, `terrain` is still to be set to the default folder.
command_line::Parsed ParseViewerOptions(int argc, const char* const* argv, ViewerOptions& options);

}  // namespace app
