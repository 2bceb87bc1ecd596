// main.cpp -- the flyover program, run by the platform's entry point: its command line, then the program.
#include <string>

#include "app/viewer_options.h"
#include "app/win_main.h"
#include "platform/program.h"
#include "platform/user_data_folder.h"
#include "platform/window.h"

// Turns the command line into viewer options and hands them to WinMain, whose result becomes the
// exit code; any parse outcome other than kRun ends here with a message and the reply's own code.
int platform::ProgramMain(int argc, char** argv) {
  app::ViewerOptions options;
  const command_line::Parsed parsed = app::ParseViewerOptions(argc, argv, options);
  if (parsed.outcome != command_line::Outcome::kRun) {
    const command_line::Reply reply = command_line::ReplyTo(app::kViewer, parsed);
    platform::TellUser(app::kViewer.name, reply.text, reply.isError);
    return reply.exitCode;
  }
  // Settled before WinMain, so that later code finds an ordinary folder path in options.terrain.
  if (options.defaultTerrain) {
    std::string error;
    if (!platform::UserDataFolder(options.terrain, error)) {
      platform::TellUser(app::kViewer.name, "flyover: --default has no folder for its terrain: " + error + "\n", true);
      return 1;
    }
    options.terrain = options.terrain / "flyover" / "default";
  }
  return app::WinMain(options);
}
