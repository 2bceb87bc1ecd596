// generator_options.cpp -- strict parsing: every value checked, every mistake named.
#include "generator_options.h"

#include <charconv>
#include <string_view>

namespace generator {

const command_line::Program kProgram = {
    "flyover-gen", "[--size WxH] [--seed N] --out DIR",
    "Writes DIR/height.tga and DIR/albedo.tga, a terrain that tiles seamlessly. The earlier pair in\n"
    "DIR stays as it was until both new files are complete.\n"
    "\n"
    "Options:\n"
    "  --size WxH     map size in pixels; each side a multiple of 256, at most 16384 (default 2048x2048)\n"
    "  --seed N       unsigned whole number; the same seed gives the same terrain (default 1)\n"
    "  --out DIR      folder to write into, created if missing\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"};

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSide(std::string_view text, const char* which, int32_t& side, std::string& error) {
  if (!ParseNumber(text, side)) {
    error = std::string(which) + " '" + std::string(text) + "' is not a whole number";
    return false;
  }
  if (side <= 0 || side % 256 != 0 || side > kMaxGeneratedSide) {
    error = std::string(which) + " " + std::to_string(side) + " must be a positive multiple of 256, at most " +
            std::to_string(kMaxGeneratedSide);
    return false;
  }
  return true;
}

bool ParseSize(std::string_view text, GeneratorOptions& options, std::string& error) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) {
    error = "--size '" + std::string(text) + "' is not of the form WxH, for example 2048x1024";
    return false;
  }
  return ParseSide(text.substr(0, cross), "width", options.width, error) &&
         ParseSide(text.substr(cross + 1), "height", options.height, error);
}

}  // namespace

command_line::Parsed ParseOptions(int argc, const char* const* argv, GeneratorOptions& options) {
  const command_line::Option table[] = {
      {"size", true, [&](const char* value, std::string& error) { return ParseSize(value, options, error); }},
      {"seed", true,
       [&](const char* value, std::string& error) {
         if (ParseNumber(std::string_view(value), options.seed)) return true;
         error = "--seed '" + std::string(value) + "' is not an unsigned whole number";
         return false;
       }},
      {"out", true,
       [&](const char* value, std::string& error) {
         options.out = value;
         if (!options.out.empty()) return true;
         error = "--out needs a folder name";
         return false;
       }},
  };
  command_line::Parsed parsed = command_line::Parse(argc, argv, table);
  if (parsed.outcome == command_line::Outcome::kRun && options.out.empty()) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = "--out DIR is required";
  }
  return parsed;
}

}  // namespace generator
