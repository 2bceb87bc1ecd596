// snapshot_options.cpp -- parsing of the tool's flags; every value is checked before any work starts.
#include "tools/snapshot/snapshot_options.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line/camera_option.h"
#include "command_line/map_size.h"
#include "terrain/frame_geometry.h"

namespace snapshot {

// Turns the command line into an Options in two stages. First a table pairs each flag with a
// handler that converts its value, stores it, and returns false with a reason in `error` to refuse
// it. Then, only if parsing ends in kRun, ParseOptions checks the rules that span several flags,
// which no handler can judge because flags come in any order. The usage text below states ranges
// and defaults as plain words, so a changed limit or default has to be changed here too.
const command_line::Program kProgram = {
    "flyover-snapshot",
    "--terrain DIR --camera X,Y,HEADING,HORIZON [--step DX,DY,DHEADING] [--frames N] [--out FILE] [--json]\n"
    "       [--threads N] [--hashes] [--size WxH] [--fov DEGREES]\n"
    "       flyover-snapshot --terrain DIR --path PATH [--fps N] [--video FILE.mp4 [--quality CRF]\n"
    "       | --video FILE.mkv [--codec ffv1] | --frames-out DIR] [OPTIONS]",
    "Draws frames of a scripted flight or a camera path without a window, times them, saves the\n"
    "last page, and films the flight as a video or a numbered picture sequence.\n"
    "\n"
    "Options:\n"
    "  --terrain DIR                 folder holding height.tga and albedo.tga\n"
    "  --camera X,Y,HEADING,HORIZON  the start: map position, heading in radians (-pi to pi),\n"
    "                                horizon row (240 to 480 of the classic page's rows)\n"
    "  --step DX,DY,DHEADING         added to the camera between frames (default 0,0,0)\n"
    "  --frames N                    frames to draw, 1 to 1000000 (default 1)\n"
    "  --path PATH                   fly the camera path PATH (a file the viewer's F6 records)\n"
    "                                instead of --camera, one frame each 1/fps second\n"
    "  --fps N                       frames a second of the path and the video, 1 to 240 (default 60)\n"
    "  --video FILE                  encode the frames as FILE.mp4 (H.264) or FILE.mkv\n"
    "  --quality CRF                 H.264 quality, 0 (best) to 51 (worst), default 20\n"
    "  --codec h264|ffv1             ffv1: lossless FFV1 in FILE.mkv (default h264)\n"
    "  --frames-out DIR              write the frames as DIR/frame-000001.png and on\n"
    "  --out FILE                    save the last page as FILE.ppm or FILE.png\n"
    "  --threads N                   draw each frame on N threads, 1 to 64 (default: the CPUs\n"
    "                                this process may use less one, at most 8)\n"
    "  --size WxH                    draw pages of W x H pixels, each from 64 to 7680 (default\n"
    "                                640x480, the classic page)\n"
    "  --fov DEGREES                 the field of view across, 20 to 120 (default: the classic\n"
    "                                page's vertical field, 40 degrees across a 4:3 page)\n"
    "  --json                        print the timings as one JSON object\n"
    "  --hashes                      print a hash of each frame's page, one line per frame\n"
    "  -h, --help                    show this help and exit\n"
    "  --version                     show the version and exit\n"};

namespace {

// ParseStep's range message spells out this limit and the next as text, so the three must change
// together.
constexpr double kMaxPositionStep = 1.0e5;
constexpr double kMaxHeadingStep = 100.0;  // radians; the wrap moves by 2 pi per step
// ParseCount builds its message from this value; only the usage text repeats the number.
constexpr long kMaxThreads = 64;

using command_line::ParseDouble;
using command_line::ParseInteger;
using command_line::SplitFields;

// Parses into a local first, so a refused text leaves the camera in `options` as it was.
bool ParseCamera(std::string_view text, Options& options, std::string& error) {
  command_line::CameraStart camera;
  if (!command_line::ParseCameraOption(text, camera, error)) return false;
  options.x = camera.x;
  options.y = camera.y;
  options.heading = camera.heading;
  options.horizon = camera.horizon;
  return true;
}

// Parses straight into `options`, so the step fields may already be changed when this returns
// false: "200000,0,0" is stored and then refused by the range check.
bool ParseStep(std::string_view text, Options& options, std::string& error) {
  std::vector<std::string_view> f;
  // The order of the tests matters: the fields are indexed only once SplitFields has succeeded.
  if (!SplitFields(text, 3, f) || !ParseDouble(f[0], options.stepX) || !ParseDouble(f[1], options.stepY) ||
      !ParseDouble(f[2], options.stepHeading)) {
    error = "--step wants DX,DY,DHEADING: three numbers, got \"" + std::string(text) + "\"";
    return false;
  }
  // The limits themselves are allowed: 100000 passes, 100000.5 does not.
  if (std::fabs(options.stepX) > kMaxPositionStep || std::fabs(options.stepY) > kMaxPositionStep ||
      std::fabs(options.stepHeading) > kMaxHeadingStep) {
    error = "--step DX and DY must lie between -100000 and 100000, DHEADING between -100 and 100";
    return false;
  }
  return true;
}

// A whole number from 1 to `max` for `flag`.
bool ParseCount(const char* value, const char* flag, long max, int32_t& count, std::string& error) {
  long parsed = 0;
  if (!ParseInteger(value, parsed) || parsed < 1 || parsed > max) {
    error = std::string(flag) + " wants a whole number from 1 to " + std::to_string(max) + ", got \"" + value + "\"";
    return false;
  }
  // The narrowing loses nothing: `parsed` lies in 1..max by now, and the callers pass 1000000 and
  // 64 as `max`.
  count = static_cast<int32_t>(parsed);
  return true;
}

// The suffix alone does not count, since the text must be longer: ".png" is refused (4 > 4 fails),
// "a.png" passes. Testing the length first also keeps the unsigned subtraction from wrapping. The
// comparison is case-sensitive, so "a.PNG" does not match ".png".
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// The handlers capture `options` and the two local flags by reference, so the table must not
// outlive this call.
command_line::Parsed ParseOptions(int argc, const char* const* argv, Options& options) {
  bool haveCamera = false;
  bool haveFlightOptions = false;  // --step or --frames, which a path replaces
  std::vector<command_line::Option> table = {
      {"terrain", true,
       [&](const char* value, std::string&) {
         // Only stored here; a missing folder name is caught after parsing, together with a flag
         // that was never given.
         options.terrain = value;
         return true;
       }},
      {"camera", true,
       [&](const char* value, std::string& error) { return haveCamera = ParseCamera(value, options, error); }},
      {"step", true,
       [&](const char* value, std::string& error) {
         // Noted separately because the stored values cannot tell: "--step 0,0,0" leaves the same
         // numbers as no --step at all.
         haveFlightOptions = true;
         return ParseStep(value, options, error);
       }},
      {"frames", true,
       [&](const char* value, std::string& error) {
         // Likewise, "--frames 1" equals the default, yet must still clash with --path.
         haveFlightOptions = true;
         return ParseCount(value, "--frames", kMaxFrames, options.frames, error);
       }},
      {"threads", true,
       [&](const char* value, std::string& error) {
         return ParseCount(value, "--threads", kMaxThreads, options.threads, error);
       }},
      {"out", true,
       [&](const char* value, std::string& error) {
         if (!EndsWith(value, ".ppm") && !EndsWith(value, ".png")) {
           error = "--out FILE must end in .ppm or .png, got \"" + std::string(value) + "\"";
           return false;
         }
         options.out = value;
         return true;
       }},
      {"size", true,
       [&](const char* value, std::string& error) {
         // Odd sides pass at this point: whether they suit depends on --video and --codec, which
         // may come later on the command line.
         return command_line::ParsePictureSize(value, "--size", terrain::kMinPageSide, terrain::kMaxPageSide,
                                               options.width, options.height, error);
       }},
      {"fov", true,
       [&](const char* value, std::string& error) {
         return command_line::ParseDegrees(value, "--fov", terrain::kMinFieldOfView, terrain::kMaxFieldOfView,
                                           options.fieldOfView, error);
       }},
      {"json", false, [&](const char*, std::string&) { return options.json = true; }},
      {"hashes", false, [&](const char*, std::string&) { return options.hashes = true; }},
  };
  // The film flags must join before Parse runs, as it is given this one table.
  for (command_line::Option& option : FilmOptionTable(options.film)) table.push_back(std::move(option));
  command_line::Parsed parsed = command_line::Parse(argc, argv, table);
  // Any other outcome goes back untouched, so the required flags are not demanded of a run that
  // will not happen.
  if (parsed.outcome != command_line::Outcome::kRun) return parsed;
  const bool havePath = !options.film.path.empty();
  // Only the first broken rule is reported. With --path and --frames 10 but no --camera, the first
  // two tests pass over and the third refuses the mix.
  if (options.terrain.empty()) {
    parsed.error = "--terrain DIR is required";
  } else if (!haveCamera && !havePath) {
    parsed.error = "--camera X,Y,HEADING,HORIZON or --path PATH is required";
  } else if (havePath && (haveCamera || haveFlightOptions)) {
    parsed.error = "--path flies its own cameras: it takes no --camera, --step or --frames";
  } else if (CheckFilmOptions(options.film, parsed.error) && !options.film.video.empty() &&
             options.film.codec == VideoCodec::kH264 && (options.width % 2 != 0 || options.height % 2 != 0)) {
    // yuv420p halves the colour planes: libx264 refuses odd sides once the terrain is loaded.
    parsed.error = "--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                   ": an H.264 --video wants even sides; --codec ffv1 takes any";
  }
  // Goes by the text rather than by the branch taken: CheckFilmOptions can fill parsed.error
  // inside the last condition and return false, which skips that branch's body.
  if (!parsed.error.empty()) parsed.outcome = command_line::Outcome::kError;
  return parsed;
}

}  // namespace snapshot
