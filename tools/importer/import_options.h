// import_options.h -- flyover-import's command line: the elevation data, --colour, --out and the knobs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line/command_line.h"

namespace importer {

// The default size follows the data but stays below this; a larger --size must be asked for.
constexpr int32_t kMaxDefaultSide = 8192;
// The terrain files' own limit: a side is a multiple of 256 held in 16 bits.
constexpr int32_t kMaxSide = 65280;

// How the edges meet where the viewer repeats the map.
enum class WrapMode { kBlend, kMirror, kNone };

// West, south, east and north of the area to cut, in degrees or in the coordinates of `crs`.
struct Bounds {
  bool given = false;
  double west = 0.0;
  double south = 0.0;
  double east = 0.0;
  double north = 0.0;
  std::string crs;  // empty: longitude and latitude; "data": the data's own coordinates
};

struct ImportOptions {
  std::vector<std::filesystem::path> elevation;  // files, folders of them, or .vrt mosaics; one terrain
  std::vector<std::filesystem::path> colour;     // empty: colours by height, hillshaded
  std::filesystem::path out;                     // required
  int32_t width = 0;                             // 0 with height 0: from the data's own resolution
  int32_t height = 0;
  Bounds bounds;
  std::string crs;           // the map's projection; empty: chosen for the area
  bool sixteenBits = true;   // height.png of 16 bits at true scale; else the classic stretched height.tga
  double exaggerate = 1.0;   // multiplies the height steps
  double seaLevel = 0.0;     // metres; at and below it is sea
  bool noDataIsSea = false;  // no-data is sea rather than a void to fill
  WrapMode wrap = WrapMode::kBlend;
  int32_t threads = 0;  // 0: one per core
};

extern const command_line::Program kProgram;

// Reads argv[1..argc-1] into `options`: every value is checked, an ELEVATION operand and --out
// are required.
command_line::Parsed ParseImportOptions(int argc, const char* const* argv, ImportOptions& options);

}  // namespace importer
