// import_options.cpp -- the shared option reader over the importer's table: every value checked.
#include "import_options.h"

#include <cmath>
#include <string_view>

#include "command_line/map_size.h"

namespace importer {

const command_line::Program kProgram = {
    "flyover-import", "[OPTIONS] ELEVATION [--colour IMAGE] --out DIR",
    "Turns elevation data (SRTM .hgt or .hgt.zip, GeoTIFF, 8- or 16-bit PNG, any raster GDAL reads)\n"
    "into DIR/height.tga and DIR/albedo.tga for flyover. The earlier pair in DIR stays as it was\n"
    "until both new files are complete.\n"
    "\n"
    "Options:\n"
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
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Exit status: 0 when both files are written, 1 when the input cannot be read or the files not\n"
    "written, 2 for a bad option.\n"};

namespace {

bool ParseReal(std::string_view text, const char* name, double& value, std::string& error) {
  if (!command_line::ParseNumber(text, value) || !std::isfinite(value)) {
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

bool ParsePath(const char* value, const char* name, std::filesystem::path& path, std::string& error) {
  path = value;
  if (!path.empty()) return true;
  error = std::string(name) + " needs a file name";
  return false;
}

}  // namespace

command_line::Parsed ParseImportOptions(int argc, const char* const* argv, ImportOptions& options) {
  const command_line::Option table[] = {
      {"out", true, [&](const char* v, std::string& error) { return ParsePath(v, "--out", options.out, error); }},
      {"colour", true,
       [&](const char* v, std::string& error) { return ParsePath(v, "--colour", options.colour, error); }},
      {"size", true,
       [&](const char* v, std::string& error) {
         return command_line::ParseMapSize(v, kMaxSide, options.width, options.height, error);
       }},
      {"exaggerate", true,
       [&](const char* v, std::string& error) {
         if (!ParseReal(v, "--exaggerate", options.exaggerate, error)) return false;
         if (options.exaggerate > 0.0) return true;
         error = "--exaggerate must be greater than 0";
         return false;
       }},
      {"sea-level", true,
       [&](const char* v, std::string& error) { return ParseReal(v, "--sea-level", options.seaLevel, error); }},
      {"nodata-sea", false,
       [&](const char*, std::string&) {
         options.noDataIsSea = true;
         return true;
       }},
      {"wrap", true, [&](const char* v, std::string& error) { return ParseWrap(v, options.wrap, error); }},
  };
  command_line::Parsed parsed = command_line::Parse(argc, argv, table, 1);
  if (parsed.outcome != command_line::Outcome::kRun) return parsed;
  if (parsed.operands.empty() || options.out.empty()) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = parsed.operands.empty() ? "no ELEVATION file given" : "--out DIR is required";
    return parsed;
  }
  options.elevation = parsed.operands.front();
  return parsed;
}

}  // namespace importer
