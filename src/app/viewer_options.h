// viewer_options.h -- the viewer's command line: flyover [OPTIONS] [DIR].
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "command_line/command_line.h"

namespace app {

constexpr int32_t kMaxScale = 8;
constexpr int32_t kMaxThreads = 8;

struct ViewerOptions {
  std::filesystem::path terrain = ".";  // the folder holding height.tga and albedo.tga
  bool defaultTerrain = false;          // --default: `terrain` is the default folder, made there when missing
  int32_t scale = 1;                    // the window opens at scale x 640 by scale x 480
  bool fullscreen = false;
  int32_t threads = 0;                  // drawing threads; 0 when not given
};

extern const command_line::Program kViewer;

// Reads argv[1..argc-1], UTF-8, into `options`; --default and a folder exclude each other. With
// --default, `terrain` is still to be set to the default folder.
command_line::Parsed ParseViewerOptions(int argc, const char* const* argv, ViewerOptions& options);

}  // namespace app
