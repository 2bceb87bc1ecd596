// generator_options_test.cpp -- flyover-gen's command line: what it takes and what it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "generator_options.h"

namespace generator {
namespace {

ParseResult Parse(std::vector<const char*> args, GeneratorOptions& options, std::string& error) {
  args.insert(args.begin(), "flyover-gen");
  return ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(GeneratorOptions, ReadsSizeSeedAndFolder) {
  GeneratorOptions options;
  std::string error;
  ASSERT_EQ(Parse({"--size", "512x1280", "--seed", "18446744073709551615", "--out", "maps/a"}, options, error),
            ParseResult::kRun)
      << error;
  EXPECT_EQ(options.width, 512);
  EXPECT_EQ(options.height, 1280);
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_EQ(options.out, "maps/a");
}

TEST(GeneratorOptions, HelpIsNotAnError) {
  GeneratorOptions options;
  std::string error;
  EXPECT_EQ(Parse({"--help"}, options, error), ParseResult::kHelp);
}

TEST(GeneratorOptions, RefusesBadArgumentsWithAReason) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--size", "2048x2048"}, "--out DIR is required"},
      {{"--out"}, "--out needs a value"},
      {{"--out", ""}, "--out needs a folder name"},
      {{"--out", "d", "--size"}, "--size needs a value"},
      {{"--out", "d", "--colour"}, "unknown option '--colour'"},
      {{"--out", "d", "--size", "2048"}, "--size '2048' is not of the form WxH, for example 2048x1024"},
      {{"--out", "d", "--size", "300x256"}, "width 300 must be a positive multiple of 256, at most 16384"},
      {{"--out", "d", "--size", "256x0"}, "height 0 must be a positive multiple of 256, at most 16384"},
      {{"--out", "d", "--size", "256x16640"}, "height 16640 must be a positive multiple of 256, at most 16384"},
      {{"--out", "d", "--size", "256x-256"}, "height -256 must be a positive multiple of 256, at most 16384"},
      {{"--out", "d", "--size", "axb"}, "width 'a' is not a whole number"},
      {{"--out", "d", "--size", "256x256x"}, "height '256x' is not a whole number"},
      {{"--out", "d", "--seed", "-1"}, "--seed '-1' is not an unsigned whole number"},
      {{"--out", "d", "--seed", "18446744073709551616"}, "--seed '18446744073709551616' is not an unsigned whole number"},
  };
  for (const auto& c : cases) {
    GeneratorOptions options;
    std::string error;
    EXPECT_EQ(Parse(c.args, options, error), ParseResult::kError) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace generator
