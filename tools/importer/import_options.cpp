// import_options.cpp -- the shared option reader over the importer's table: every value checked.
#include "import_options.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "command_line/camera_option.h"
#include "command_line/map_size.h"

namespace importer {

// main passes this to command_line::Answer whenever the outcome is not kRun. The numbers in the
// text are typed by hand: 65280 is kMaxSide, 8192 is kMaxDefaultSide, and the defaults are those
// of ImportOptions, so a change to one needs the other changed too.
const command_line::Program kProgram = {
    "flyover-import", "[OPTIONS] ELEVATION... [--colour IMAGE]... --out DIR",
    "Turns elevation data (SRTM .hgt or .hgt.zip, GeoTIFF, 8- or 16-bit PNG, any raster GDAL reads)\n"
    "into a terrain for flyover: DIR/height.png (16 bits) or height.tga (8 bits), DIR/albedo.tga and,\n"
    "for georeferenced data, DIR/georeference.txt. Several files, folders of them and GDAL virtual\n"
    "mosaics (.vrt) make one terrain. The earlier terrain in DIR stays as it was until the new files\n"
    "are complete.\n"
    "\n"
    "Options:\n"
    "  --out DIR          folder to write into, created if missing\n"
    "  --colour IMAGE     a picture laid over the same ground (an aerial photo, a painted map); may be\n"
    "                     given again for more tiles of it; without it the colours follow the height,\n"
    "                     shaded by the sun\n"
    "  --size WxH         terrain size, each side a multiple of 256 up to 65280 (default: nearest to\n"
    "                     the data's own resolution, at most 8192)\n"
    "  --bounds W,S,E,N   the area to cut, in degrees of longitude and latitude (default: all the data)\n"
    "  --bounds-crs CRS   the coordinates --bounds is in instead: an EPSG code, a PROJ string, WKT, or\n"
    "                     'data' for the data's own\n"
    "  --crs CRS          the map's projection (default: the UTM zone of the area's centre, or a\n"
    "                     conformal projection centred on an area wider than a zone)\n"
    "  --heights BITS     16: height.png at true scale, a height unit as tall as a map step is wide\n"
    "                     (default); 8: the classic height.tga, the land stretched over 7 to 255\n"
    "  --exaggerate F     multiplies the height steps (default 1)\n"
    "  --sea-level M      elevation of the sea in metres; at and below it is water (default 0)\n"
    "  --nodata-sea       no-data is sea; otherwise it is a void, filled from its surroundings\n"
    "  --wrap MODE        blend: cross-fade the edges so the repeat is seamless (default);\n"
    "                     mirror: a 2 x 2 map of mirrored copies; none: keep the edges as they are\n"
    "  --threads N        threads to work on (default: one per core this process may use)\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Exit status: 0 when the terrain is written, 1 when the input cannot be read or the files not\n"
    "written, 2 for a bad option.\n"};

namespace {

// The finite check comes after parsing because an infinity or NaN would otherwise flow on into the
// height scale. `value` is the option itself, parsed in place, so it may already be overwritten
// when this returns false.
bool ParseReal(std::string_view text, const char* name, double& value, std::string& error) {
  if (!command_line::ParseNumber(text, value) || !std::isfinite(value)) {
    error = std::string(name) + " '" + std::string(text) + "' is not a number";
    return false;
  }
  return true;
}

// Matches the whole word and its case exactly; `wrap` keeps its earlier value when the word is
// unknown.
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

// An empty path is refused here because an empty `out` is how ParseImportOptions later recognises
// that --out was not given.
bool ParsePath(const char* value, const char* name, std::filesystem::path& path, std::string& error) {
  path = value;
  if (!path.empty()) return true;
  error = std::string(name) + " needs a file name";
  return false;
}

// Parses into a local array and fills `bounds` only once every check has passed, so a refused
// value leaves it untouched. `bounds.crs` belongs to --bounds-crs and is not touched, which lets
// the two options come in either order.
bool ParseBounds(std::string_view text, Bounds& bounds, std::string& error) {
  std::vector<std::string_view> fields;
  double v[4];
  bool numbers = command_line::SplitFields(text, 4, fields);
  // `numbers` is also the loop condition, so no field is read when the split failed, and the first
  // bad number ends the loop.
  for (int i = 0; numbers && i < 4; ++i) numbers = command_line::ParseNumber(fields[i], v[i]) && std::isfinite(v[i]);
  if (!numbers) {
    error = "--bounds needs four numbers WEST,SOUTH,EAST,NORTH";
    return false;
  }
  // Equal sides are refused too, since the area would have no width or height. An area across the
  // 180th meridian, such as 170,-10,-170,10, fails as well because 170 is not less than -170.
  if (!(v[0] < v[2]) || !(v[1] < v[3])) {
    error = "--bounds: WEST must be less than EAST and SOUTH less than NORTH";
    return false;
  }
  bounds.given = true;
  bounds.west = v[0];
  bounds.south = v[1];
  bounds.east = v[2];
  bounds.north = v[3];
  return true;
}

// Checks only that there is some text, not that it names a real projection. Empty means "not
// given" in ImportOptions, so an empty value let through would silently act as the default.
bool ParseText(const char* value, const char* name, std::string& text, std::string& error) {
  text = value;
  if (!text.empty()) return true;
  error = std::string(name) + " needs a value";
  return false;
}

}  // namespace

command_line::Parsed ParseImportOptions(int argc, const char* const* argv, ImportOptions& options) {
  // Each row holds the option's name, whether it takes a value, and the handler that stores it.
  // The handlers write straight into `options` through the reference they capture, and explain a
  // refusal through `error`.
  const command_line::Option table[] = {
      {"out", true, [&](const char* v, std::string& error) { return ParsePath(v, "--out", options.out, error); }},
      {"colour", true,
       [&](const char* v, std::string& error) {
         // Each --colour appends its own entry, so repeating the option adds pictures instead of
         // replacing the last one.
         return ParsePath(v, "--colour", options.colour.emplace_back(), error);
       }},
      {"size", true,
       [&](const char* v, std::string& error) {
         // Without --size both sides stay 0, which makes TerrainImport::Plan derive them from the
         // data.
         return command_line::ParseMapSize(v, kMaxSide, options.width, options.height, error);
       }},
      {"bounds", true, [&](const char* v, std::string& error) { return ParseBounds(v, options.bounds, error); }},
      {"bounds-crs", true,
       [&](const char* v, std::string& error) { return ParseText(v, "--bounds-crs", options.bounds.crs, error); }},
      {"crs", true, [&](const char* v, std::string& error) { return ParseText(v, "--crs", options.crs, error); }},
      {"heights", true,
       [&](const char* v, std::string& error) { return command_line::ParseHeightBits(v, options.sixteenBits, error); }},
      {"exaggerate", true,
       [&](const char* v, std::string& error) {
         if (!ParseReal(v, "--exaggerate", options.exaggerate, error)) return false;
         // The height scales divide by this factor: 0 would leave no finite step, and a negative
         // one would turn the land upside down.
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
      {"threads", true,
       [&](const char* v, std::string& error) {
         // The default 0, meaning one thread per core, cannot be asked for by value; leaving the
         // option out is the way to get it. The upper bound matters because the import sizes its
         // per-thread tables by this number.
         if (command_line::ParseNumber(std::string_view(v), options.threads) && options.threads >= 1 &&
             options.threads <= 1024) {
           return true;
         }
         error = "--threads '" + std::string(v) + "' is not a whole number from 1 to 1024";
         return false;
       }},
  };
  // The number of operands is left unlimited, as one terrain may be built from a great many
  // elevation files.
  command_line::Parsed parsed = command_line::Parse(argc, argv, table, std::numeric_limits<std::size_t>::max());
  // Leaves before the checks for required arguments, so that asking for help or the version works
  // without any file or --out.
  if (parsed.outcome != command_line::Outcome::kRun) return parsed;
  if (parsed.operands.empty() || options.out.empty()) {
    parsed.outcome = command_line::Outcome::kError;
    // When both are missing, the elevation file is the one reported.
    parsed.error = parsed.operands.empty() ? "no ELEVATION file given" : "--out DIR is required";
    return parsed;
  }
  // This can only be judged after the whole line has been read, because --bounds may follow
  // --bounds-crs.
  if (!options.bounds.crs.empty() && !options.bounds.given) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = "--bounds-crs needs --bounds";
    return parsed;
  }
  for (const std::string& operand : parsed.operands) options.elevation.emplace_back(operand);
  return parsed;
}

}  // namespace importer
