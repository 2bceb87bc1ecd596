// generator_options.cpp -- strict parsing: every value checked, every mistake named.
#include "generator_options.h"

#include <charconv>
#include <string_view>

namespace generator {

const char* const kUsage =
    "usage: flyover-gen --size WxH --seed N --out DIR\n"
    "  Writes DIR/height.tga and DIR/albedo.tga, a terrain that tiles seamlessly.\n"
    "  --size WxH  map size in pixels; each side a multiple of 256, at most 16384 (default 2048x2048)\n"
    "  --seed N    unsigned whole number; the same seed gives the same terrain (default 1)\n"
    "  --out DIR   folder to write into, created if missing\n";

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

ParseResult ParseOptions(int argc, const char* const* argv, GeneratorOptions& options, std::string& error) {
  bool haveOut = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") return ParseResult::kHelp;
    if (option != "--size" && option != "--seed" && option != "--out") {
      error = "unknown option '" + std::string(option) + "'";
      return ParseResult::kError;
    }
    if (i + 1 >= argc) {
      error = std::string(option) + " needs a value";
      return ParseResult::kError;
    }
    const std::string_view value = argv[++i];
    if (option == "--size") {
      if (!ParseSize(value, options, error)) return ParseResult::kError;
    } else if (option == "--seed") {
      if (!ParseNumber(value, options.seed)) {
        error = "--seed '" + std::string(value) + "' is not an unsigned whole number";
        return ParseResult::kError;
      }
    } else {
      if (value.empty()) {
        error = "--out needs a folder name";
        return ParseResult::kError;
      }
      options.out = std::filesystem::path(value);
      haveOut = true;
    }
  }
  if (!haveOut) {
    error = "--out DIR is required";
    return ParseResult::kError;
  }
  return ParseResult::kRun;
}

}  // namespace generator
