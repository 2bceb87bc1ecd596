// generator_options.h -- the generator's command line: --size WxH --seed N --heights 8|16 --out DIR.
#pragma once

#include <cstdint>
#include <filesystem>

#include "command_line/command_line.h"

namespace generator {

// The terrain files' own limit: a side is a multiple of 256 held in 16 bits. The generator
// streams its rows, so any size the files allow can be made.
constexpr int32_t kMaxGeneratedSide = 65280;

struct GeneratorOptions {
  int32_t width = 2048;
  int32_t height = 2048;
  uint64_t seed = 1;
  bool sixteenBits = false;   // height.png of 16 bits rather than the classic height.tga
  std::filesystem::path out;  // required
};

extern const command_line::Program kProgram;

// Reads argv[1..argc-1] into `options`; every value is checked, --out is required.
command_line::Parsed ParseOptions(int argc, const char* const* argv, GeneratorOptions& options);

}  // namespace generator
