// generator_options.h -- the generator's command line: --size WxH --seed N --out DIR.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace generator {

// The generator keeps the whole map in memory, a few dozen bytes per pixel.
constexpr int32_t kMaxGeneratedSide = 16384;

struct GeneratorOptions {
  int32_t width = 2048;
  int32_t height = 2048;
  uint64_t seed = 1;
  std::filesystem::path out;  // required
};

enum class ParseResult { kRun, kHelp, kError };

// Reads argv[1..argc-1] into `options`. kError comes with `error` saying what is wrong.
ParseResult ParseOptions(int argc, const char* const* argv, GeneratorOptions& options, std::string& error);

extern const char* const kUsage;

}  // namespace generator
