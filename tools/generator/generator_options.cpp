// generator_options.cpp -- strict parsing: every value checked, every mistake named.
#include "generator_options.h"

#include <string_view>

#include "command_line/map_size.h"
#include "platform/utf8_path.h"

namespace generator {

// Turns the command line into a GeneratorOptions, with the help text kept beside it. ParseOptions
// hands command_line::Parse a table of options whose handlers write straight into the caller's
// struct or refuse a value with an error text. The one option without a default is checked after
// the parse. The defaults and the largest side are spelled out in the help text too, so a change
// to GeneratorOptions or kMaxGeneratedSide has to be repeated there.
const command_line::Program kProgram = {
    "flyover-gen", "[--size WxH] [--seed N] [--heights 8|16] --out DIR",
    "Writes DIR/height.tga and DIR/albedo.tga, a terrain that tiles seamlessly. The earlier terrain\n"
    "in DIR stays as it was until the new files are complete.\n"
    "\n"
    "Options:\n"
    "  --size WxH     map size in pixels; each side a multiple of 256, at most 65280 (default 2048x2048)\n"
    "  --seed N       unsigned whole number; the same seed gives the same terrain (default 1)\n"
    "  --heights B    8: the classic 8-bit height.tga (default); 16: a 16-bit height.png of the same\n"
    "                 landscape, its heights in steps of 1/32\n"
    "  --out DIR      folder to write into, created if missing\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"};

command_line::Parsed ParseOptions(int argc, const char* const* argv, GeneratorOptions& options) {
  // The handlers hold references to `options`, so the table serves this one call. An option that
  // is not given leaves its default standing.
  const command_line::Option table[] = {
      {"size", true,
       [&](const char* value, std::string& error) {
         return command_line::ParseMapSize(value, kMaxGeneratedSide, options.width, options.height, error);
       }},
      {"seed", true,
       [&](const char* value, std::string& error) {
         if (command_line::ParseNumber(std::string_view(value), options.seed)) return true;
         error = "--seed '" + std::string(value) + "' is not an unsigned whole number";
         return false;
       }},
      {"heights", true,
       [&](const char* value, std::string& error) {
         return command_line::ParseHeightBits(value, options.sixteenBits, error);
       }},
      {"out", true,
       [&](const char* value, std::string& error) {
         options.out = platform::PathFromUtf8(value);
         // An empty name is refused because an empty `out` stands for a missing --out below.
         if (!options.out.empty()) return true;
         error = "--out needs a folder name";
         return false;
       }},
  };
  command_line::Parsed parsed = command_line::Parse(argc, argv, table);
  // Tested for a run only, so that a parse error keeps its own message.
  if (parsed.outcome == command_line::Outcome::kRun && options.out.empty()) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = "--out DIR is required";
  }
  return parsed;
}

}  // namespace generator
