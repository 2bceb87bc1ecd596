// main.cpp -- the flyover program, run by the platform's entry point: its command line, then the program.
#include <cstdio>
#include <cstdlib>

#include "app/viewer_options.h"
#include "app/win_main.h"
#include "platform/program.h"

int platform::ProgramMain(int argc, char** argv) {
  app::ViewerOptions options;
  const command_line::Parsed parsed = app::ParseViewerOptions(argc, argv, options);
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(app::kViewer, parsed);
  if (options.defaultTerrain) {
    const auto folder = app::DefaultTerrainFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder) {
      std::fputs("flyover: --default needs HOME or XDG_DATA_HOME set to an absolute path\n", stderr);
      return 1;
    }
    options.terrain = *folder;
  }
  return app::WinMain(options);
}
