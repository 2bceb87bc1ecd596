// generator_options.h -- the generator's command line: --size WxH --seed N --out DIR.
#pragma once

#include <cstdint>
#include <filesystem>

#include "command_line/command_line.h"

namespace generator {

// The generator keeps the whole map in memory, a few dozen bytes per pixel.
constexpr int32_t kMaxGeneratedSide = 16384;

struct GeneratorOptions {
  int32_t width = 2048;
  int32_t height = 2048;
  uint64_t seed = 1;
  std::filesystem::path out;  // required
};

extern const command_line::Program kProgram;

// Reads argv[1..argc-1] into `options`; every value is checked, --out is required.
command_line::Parsed ParseOptions(int argc, const char* const* argv, GeneratorOptions& options);

}  // namespace generator
