// viewer_options.cpp -- the viewer's options, each value checked before the window opens.
#include "app/viewer_options.h"

#include <string_view>

#include "command_line/map_size.h"
#include "display/page_size.h"
#include "platform/user_data_folder.h"
#include "platform/utf8_path.h"
#include "terrain/frame_geometry.h"

namespace app {

namespace {

// The help names the data folder as the system calls it.
const std::string& ViewerHelp() {
  // Built at the first call and kept until the program ends, which kViewer's pointer into it
  // relies on. The first literal is wrapped in std::string so that + can join the folder's name;
  // the literals after the name are one string to the compiler. The ranges and defaults are typed
  // out as text, so a change to kMaxScale, kMaxThreads or kMaxFps has to be made here as well.
  static const std::string help = std::string(
    "Flies over the terrain in DIR, the files height.tga and albedo.tga (by default in the current\n"
    "folder). The map repeats endlessly in both directions.\n"
    "\n"
    "Options:\n"
    "  --default           fly over the default terrain in flyover/default under\n"
    "                      ") + platform::kUserDataFolderHelp + ", made there first if it is missing\n"
    "  --resolution WxH    draw frames of W x H pixels, each side 64 to 7680 (default\n"
    "                      640x480, the classic page, scaled to the window)\n"
    "  --resolution window draw frames of the window's own pixels, following its size\n"
    "  --fov DEGREES       the field of view across, 20 to 120 (default: the classic\n"
    "                      page's vertical field, 40 degrees across a 4:3 frame)\n"
    "  --scale N           open the window at N times the frame's size (640 x 480 for\n"
    "                      --resolution window), N from 1 to 8, at most what fits the screen\n"
    "  --fullscreen        start in fullscreen\n"
    "  --threads N         draw with N threads, N from 1 to 64 (default: the CPUs this\n"
    "                      process may use less one, at most 8)\n"
    "  --fps N             draw at most N frames a second, N from 1 to 1000 (default: as\n"
    "                      many as the display shows, with vsync where it has it)\n"
    "  --pacing classic    the classic frame loop: a 10 ms pause after every frame, frames\n"
    "                      drawn whether anything moves or not (default: display)\n"
    "  --camera X,Y,HEADING,HORIZON\n"
    "                      start there: map position, heading in radians (-pi to pi, 0\n"
    "                      along +x), horizon row (240 to 480); else where the last flight\n"
    "                      over DIR ended\n"
    "  --at LAT,LON        start above that place of a terrain imported with its\n"
    "                      georeference (georeference.txt in DIR)\n"
    "  --play PATH         fly the camera path PATH (F6 records one); any flying key takes over\n"
    "  --loop              fly the --play path again and again\n"
    "  -h, --help          show this help and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Flying keys:\n"
    "  Up, Down            fly forward, back along the heading\n"
    "  Left, Right         turn left, right\n"
    "  Page Up, Page Down  raise, lower the horizon (and with it the eye)\n"
    "\n"
    "More flying keys (by their place on the keyboard: W, A, S, D, Q, E as on a US one):\n"
    "  W, S                fly forward, back\n"
    "  A, D                fly sideways, left and right\n"
    "  Q, E                down, up: a height above the ground, which the eye then keeps\n"
    "  Shift               four times as fast while held\n"
    "  mouse drag          look: turn and tilt with the left button held\n"
    "  M                   capture the mouse to look by moving it; Escape lets it go\n"
    "  wheel, + and -      speed, in steps of 2^(1/4), from 0.1 to 20 times\n"
    "  Ctrl+1 .. Ctrl+9    keep the view as place 1 to 9\n"
    "  1 .. 9              fly back to a kept place\n"
    "  game controller     left stick moves, right stick looks, triggers down and up,\n"
    "                      A four times as fast, shoulder buttons the speed\n"
    "\n"
    "Window keys:\n"
    "  F1                  the keys over the picture, on and off\n"
    "  F3                  the readout: position, heading, height, speed, frames a second\n"
    "  Alt+Enter, F11      fullscreen on and off\n"
    "  F6                  record the flight as flyover-path-YYYYMMDD-HHMMSS.txt in the current\n"
    "                      folder, and stop\n"
    "  F9                  frames of the window's own pixels, or back to the classic page\n"
    "  F12                 save the picture as flyover-YYYYMMDD-HHMMSS.png in the current folder\n"
    "  Escape              quit (with the mouse captured: let it go)\n";
  return help;
}

// A whole number from 1 to `max`, for the option `name`.
command_line::Option CountOption(const char* name, int32_t max, int32_t& count) {
  // The check outlives this call, so it holds copies of `name` and `max` but a reference to
  // `count`, which must live until parsing is over. `name` is copied as a pointer only, which
  // suits the string literals passed in.
  return {name, true, [name, max, &count](const char* value, std::string& error) {
            const std::string_view text(value);
            // The range is tested only once the text has parsed as a number. With a max of 8, "9"
            // parses but fails the upper bound, and the error reads "--scale wants a whole number
            // from 1 to 8, got '9'". Zero is refused too, which leaves 0 in `threads` and `fps` to
            // mean that the option was not given.
            if (command_line::ParseNumber(text, count) && count >= 1 && count <= max) return true;
            error = "--" + std::string(name) + " wants a whole number from 1 to " + std::to_string(max) + ", got '" +
                    std::string(text) + "'";
            return false;
          }};
}

}  // namespace

// ViewerHelp runs while this constant is initialised, before main, so the folder name it joins in
// must already have its value by then.
const command_line::Program kViewer = {"flyover", "[OPTIONS] [DIR]", ViewerHelp().c_str()};

// Works in two passes: the table's checks each judge one value and store it in `options`, then the
// tests below compare options with each other, which can be done only when all have been read. The
// checks hold `options` by reference and report success by returning true; the plain switches do
// so with the value of their own assignment.
command_line::Parsed ParseViewerOptions(int argc, const char* const* argv, ViewerOptions& options) {
  const command_line::Option table[] = {
      {"default", false, [&](const char*, std::string&) { return options.defaultTerrain = true; }},
      CountOption("scale", kMaxScale, options.scale),
      {"fullscreen", false, [&](const char*, std::string&) { return options.fullscreen = true; }},
      CountOption("threads", kMaxThreads, options.threads),
      CountOption("fps", kMaxFps, options.fps),
      {"camera", true,
       [&](const char* value, std::string& error) {
         // Parsed into a local first, so that options.camera is set only by a valid value; whether
         // it is set is what the test against --at goes by.
         command_line::CameraStart camera;
         if (!command_line::ParseCameraOption(value, camera, error)) return false;
         options.camera = camera;
         return true;
       }},
      {"at", true,
       [&](const char* value, std::string& error) {
         double latitude = 0.0;
         double longitude = 0.0;
         if (!command_line::ParseLatLonOption(value, latitude, longitude, error)) return false;
         // Latitude comes first in the pair, as on the command line.
         options.at = std::pair{latitude, longitude};
         return true;
       }},
      {"play", true,
       [&](const char* value, std::string& error) {
         options.play = platform::PathFromUtf8(value);
         // An empty path is how `options` says that no path was given, so an empty value is
         // refused here; otherwise it would pass unnoticed as no --play at all.
         if (options.play.empty()) error = "--play wants a camera path file";
         return !options.play.empty();
       }},
      {"loop", false, [&](const char*, std::string&) { return options.loop = true; }},
      {"pacing", true,
       [&](const char* value, std::string& error) {
         const std::string_view text(value);
         if (text == "display" || text == "classic") {
           // Only the two exact words get this far, so one comparison is enough to tell them
           // apart.
           options.pacing = text == "display" ? Pacing::kDisplay : Pacing::kClassic;
           return true;
         }
         error = "--pacing wants display or classic, got '" + std::string(text) + "'";
         return false;
       }},
      {"resolution", true,
       [&](const char* value, std::string& error) {
         // The page size is left as it was: WinMain does not read it when the frames follow the
         // window, and the window then opens at the display's own fixed size.
         if (std::string_view(value) == "window") return options.windowResolution = true;
         // Undoes an earlier "--resolution window", so that a later 800x600 takes effect; with the
         // flag still set WinMain would pass over the size.
         options.windowResolution = false;
         return command_line::ParsePictureSize(value, "--resolution", display::kMinPageSide, display::kMaxPageSide,
                                               options.pageWidth, options.pageHeight, error);
       }},
      {"fov", true,
       [&](const char* value, std::string& error) {
         // The field keeps its 0 unless the option is given, and 0 stands for the classic view.
         return command_line::ParseDegrees(value, "--fov", terrain::kMinFieldOfView, terrain::kMaxFieldOfView,
                                           options.fieldOfView, error);
       }},
  };
  // The checks in the table run inside this call and fill `options` as they go, so an error may
  // leave some options already set.
  command_line::Parsed parsed = command_line::Parse(argc, argv, table, 1);
  // Both are optionals, so this sees whether each was given, not what it holds. Testing for kRun
  // first keeps an error or another outcome from the parser from being replaced.
  if (parsed.outcome == command_line::Outcome::kRun && options.camera && options.at) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = "--camera and --at both say where to start: give one";
  }
  // Skipped when the test above has just set kError, so the first conflict found is the one
  // reported. An empty `play` surely means that --play was not given, as its check refuses an
  // empty value.
  if (parsed.outcome == command_line::Outcome::kRun && options.loop && options.play.empty()) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = "--loop repeats the path of --play PATH";
  }
  // Without a DIR, `terrain` keeps its default ".", the current folder; with --default as well,
  // the caller has still to set it.
  if (parsed.outcome != command_line::Outcome::kRun || parsed.operands.empty()) return parsed;
  // Reached only when a DIR was given, so --default alone is accepted and --default with a folder
  // is the error.
  if (options.defaultTerrain) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = "--default flies over its own folder, so it takes no DIR";
  } else {
    options.terrain = platform::PathFromUtf8(parsed.operands.front());
  }
  return parsed;
}

}  // namespace app
