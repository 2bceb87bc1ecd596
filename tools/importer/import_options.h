// import_options.h -- flyover-import's command line: the elevation file, --colour, --out and the knobs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "command_line/command_line.h"

namespace importer {

// The default size follows the data but stays below this; a larger --size must be asked for.
constexpr int32_t kMaxDefaultSide = 8192;
// The terrain files' own limit: a side is a multiple of 256 held in 16 bits.
constexpr int32_t kMaxSide = 65280;

// How the edges meet where the viewer repeats the map.
enum class WrapMode { kBlend, kMirror, kNone };

struct ImportOptions {
  std::filesystem::path elevation;  // any raster GDAL reads; band 1, or the grey of a colour picture
  std::filesystem::path colour;     // empty: colours by height, hillshaded
  std::filesystem::path out;        // required
  int32_t width = 0;                // 0 with height 0: from the data's own resolution
  int32_t height = 0;
  double exaggerate = 1.0;   // multiplies the stretched land heights
  double seaLevel = 0.0;     // metres; at and below it is sea
  bool noDataIsSea = false;  // no-data is sea rather than a void to fill
  WrapMode wrap = WrapMode::kBlend;
};

extern const command_line::Program kProgram;

// Reads argv[1..argc-1] into `options`: every value is checked, one ELEVATION operand and --out
// are required.
command_line::Parsed ParseImportOptions(int argc, const char* const* argv, ImportOptions& options);

}  // namespace importer
