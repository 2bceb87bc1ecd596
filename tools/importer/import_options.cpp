// import_options.cpp -- getopt_long parsing: every value checked, every mistake named.
#include "import_options.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <string_view>

namespace importer {

const char* const kUsage =
    "usage: flyover-import [OPTIONS] ELEVATION [--colour IMAGE] --out DIR\n"
    "  Turns elevation data (SRTM .hgt or .hgt.zip, GeoTIFF, 8- or 16-bit PNG, any raster GDAL reads)\n"
    "  into DIR/height.tga and DIR/albedo.tga for flyover.\n"
    "  --out DIR          folder to write into, created if missing\n"
    "  --colour IMAGE     picture laid over the same ground (an aerial photo, a painted map); without\n"
    "                     it the colours follow the height, shaded by the sun\n"
    "  --size WxH         terrain size, each side a multiple of 256 (default: nearest to the data's own\n"
    "                     resolution, at most 8192)\n"
    "  --exaggerate F     multiplies the land's height steps (default 1: the land fills 7 to 255)\n"
    "  --sea-level M      elevation of the sea in metres; at and below it is water (default 0)\n"
    "  --nodata-sea       no-data is sea; otherwise it is a void, filled from its surroundings\n"
    "  --wrap MODE        blend: cross-fade the edges so the repeat is seamless (default);\n"
    "                     mirror: a 2 x 2 map of mirrored copies; none: keep the edges as they are\n"
    "  --help, --version\n";

const char* const kShortUsage =
    "usage: flyover-import [OPTIONS] ELEVATION [--colour IMAGE] --out DIR (--help for more)\n";

const char* const kVersion = "flyover-import " FLYOVER_VERSION "\n";

namespace {

enum OptionId { kOut = 1000, kColour, kSize, kExaggerate, kSeaLevel, kNoDataSea, kWrap, kHelpId, kVersionId };

const option kLongOptions[] = {
    {"out", required_argument, nullptr, kOut},
    {"colour", required_argument, nullptr, kColour},
    {"size", required_argument, nullptr, kSize},
    {"exaggerate", required_argument, nullptr, kExaggerate},
    {"sea-level", required_argument, nullptr, kSeaLevel},
    {"nodata-sea", no_argument, nullptr, kNoDataSea},
    {"wrap", required_argument, nullptr, kWrap},
    {"help", no_argument, nullptr, kHelpId},
    {"version", no_argument, nullptr, kVersionId},
    {nullptr, 0, nullptr, 0},
};

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSide(std::string_view text, const char* which, int32_t& side, std::string& error) {
  if (!ParseNumber(text, side) || side <= 0 || side % 256 != 0 || side > kMaxSide) {
    error = "--size " + std::string(which) + " '" + std::string(text) +
            "' must be a positive multiple of 256, at most " + std::to_string(kMaxSide);
    return false;
  }
  return true;
}

bool ParseSize(std::string_view text, ImportOptions& options, std::string& error) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) {
    error = "--size '" + std::string(text) + "' is not of the form WxH, for example 2048x2048";
    return false;
  }
  return ParseSide(text.substr(0, cross), "width", options.width, error) &&
         ParseSide(text.substr(cross + 1), "height", options.height, error);
}

bool ParseReal(std::string_view text, const char* name, double& value, std::string& error) {
  if (!ParseNumber(text, value) || !std::isfinite(value)) {
    error = std::string(name) + " '" + std::string(text) + "' is not a number";
    return false;
  }
  return true;
}

bool ParseWrap(std::string_view text, WrapMode& wrap, std::string& error) {
  if (text == "blend") {
    wrap = WrapMode::kBlend;
  } else if (text == "mirror") {
    wrap = WrapMode::kMirror;
  } else if (text == "none") {
    wrap = WrapMode::kNone;
  } else {
    error = "--wrap '" + std::string(text) + "' is not one of blend, mirror, none";
    return false;
  }
  return true;
}

bool ParseValue(int id, std::string_view value, ImportOptions& options, std::string& error) {
  switch (id) {
    case kOut:
    case kColour:
      if (value.empty()) {
        error = std::string(id == kOut ? "--out" : "--colour") + " needs a file name";
        return false;
      }
      (id == kOut ? options.out : options.colour) = std::filesystem::path(value);
      return true;
    case kSize:
      return ParseSize(value, options, error);
    case kExaggerate:
      if (!ParseReal(value, "--exaggerate", options.exaggerate, error)) return false;
      if (options.exaggerate <= 0.0) {
        error = "--exaggerate must be greater than 0";
        return false;
      }
      return true;
    case kSeaLevel:
      return ParseReal(value, "--sea-level", options.seaLevel, error);
    case kWrap:
      return ParseWrap(value, options.wrap, error);
  }
  return true;
}

}  // namespace

ParseResult ParseImportOptions(int argc, char* const* argv, ImportOptions& options, std::string& error) {
  optind = 0;  // a fresh scan, also when called more than once
  opterr = 0;  // mistakes are reported by the caller, in its own words
  // The whole line is read, so that --help and --version answer even after a mistake.
  bool help = false;
  bool version = false;
  std::string first;
  for (int id; (id = getopt_long(argc, argv, ":", kLongOptions, nullptr)) != -1;) {
    const std::string given = argv[optind - 1];  // getopt_long has stepped past the word it judged
    std::string mistake;
    if (id == '?') {
      mistake = "unknown option '" + given + "'";
    } else if (id == ':') {
      mistake = given + " needs a value";
    } else if (id == kHelpId || id == kVersionId) {
      (id == kHelpId ? help : version) = true;
    } else if (id == kNoDataSea) {
      options.noDataIsSea = true;
    } else {
      ParseValue(id, optarg, options, mistake);
    }
    if (first.empty()) first = mistake;
  }
  if (help) return ParseResult::kHelp;
  if (version) return ParseResult::kVersion;
  if (first.empty() && optind >= argc) first = "no ELEVATION file given";
  if (first.empty() && argc - optind > 1)
    first = "one ELEVATION file only, not also '" + std::string(argv[optind + 1]) + "'";
  if (first.empty() && options.out.empty()) first = "--out DIR is required";
  if (!first.empty()) {
    error = first;
    return ParseResult::kError;
  }
  options.elevation = argv[optind];
  return ParseResult::kRun;
}

}  // namespace importer
