// generator_options_test.cpp -- flyover-gen's command line: what it takes and what it refuses.
#include "generator_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace generator {
namespace {

using command_line::Outcome;

// Feeds argument lists to ParseOptions as a command line would and checks the outcome, the options
// filled in and the exact wording of each refusal. Parse puts the program name in front, so the
// lists in the tests hold only what a user types after it. The options come back through the
// reference, while the returned value carries the outcome and the error text.
command_line::Parsed Parse(std::vector<const char*> args, GeneratorOptions& options) {
  args.insert(args.begin(), "flyover-gen");
  return ParseOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(GeneratorOptions, ReadsSizeSeedHeightsAndFolder) {
  GeneratorOptions options;
  const command_line::Parsed parsed =
      Parse({"--size", "512x65280", "--seed", "18446744073709551615", "--heights", "16", "--out", "maps/a"}, options);
  // The fields below mean something only after a successful parse, so a failure stops here and
  // prints the reason.
  ASSERT_EQ(parsed.outcome, Outcome::kRun) << parsed.error;
  EXPECT_EQ(options.width, 512);
  // 65280 is 255 * 256, the largest side accepted; the refusals below try the next multiple,
  // 65536.
  EXPECT_EQ(options.height, 65280);
  EXPECT_TRUE(options.sixteenBits);
  // This is the largest 64-bit unsigned value; one more is refused below.
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_EQ(options.out, "maps/a");
}

TEST(GeneratorOptions, HelpAndVersionNeedNoOut) {
  GeneratorOptions options;
  // Neither list has --out, which an ordinary run requires.
  EXPECT_EQ(Parse({"--help"}, options).outcome, Outcome::kHelp);
  EXPECT_EQ(Parse({"--version"}, options).outcome, Outcome::kVersion);
}

TEST(GeneratorOptions, RefusesBadArgumentsWithAReason) {
  const struct {
    // Apart from the cases about --out itself, each list gives a folder, so only the fault under
    // test can be reported. --s is ambiguous because it begins both --size and --seed.
    std::vector<const char*> args;
    // The full message, compared exactly. The size is split at its first x, so 256x256x leaves
    // 256x as the height, while -256 does parse as a number and fails on its range.
    const char* error;
  } cases[] = {
      {{"--size", "2048x2048"}, "--out DIR is required"},
      {{"--out"}, "--out needs a value"},
      {{"--out", ""}, "--out needs a folder name"},
      {{"--out", "d", "--size"}, "--size needs a value"},
      {{"--out", "d", "--colour"}, "unknown option '--colour'"},
      {{"--out", "d", "--s", "512x512"}, "'--s' is ambiguous"},
      {{"--out", "d", "extra"}, "unexpected argument 'extra'"},
      {{"--out", "d", "--size", "2048"}, "--size '2048' is not of the form WxH, for example 2048x1024"},
      {{"--out", "d", "--size", "300x256"}, "width 300 must be a positive multiple of 256, at most 65280"},
      {{"--out", "d", "--size", "256x0"}, "height 0 must be a positive multiple of 256, at most 65280"},
      {{"--out", "d", "--size", "256x65536"}, "height 65536 must be a positive multiple of 256, at most 65280"},
      {{"--out", "d", "--size", "256x-256"}, "height -256 must be a positive multiple of 256, at most 65280"},
      {{"--out", "d", "--size", "axb"}, "width 'a' is not a whole number"},
      {{"--out", "d", "--size", "256x256x"}, "height '256x' is not a whole number"},
      {{"--out", "d", "--heights", "12"}, "--heights '12' is not 8 or 16"},
      {{"--out", "d", "--seed", "-1"}, "--seed '-1' is not an unsigned whole number"},
      {{"--out", "d", "--seed", "18446744073709551616"},
       "--seed '18446744073709551616' is not an unsigned whole number"},
  };
  for (const auto& c : cases) {
    // Fresh options for each case, so nothing set by an earlier list carries over.
    GeneratorOptions options;
    const command_line::Parsed parsed = Parse(c.args, options);
    EXPECT_EQ(parsed.outcome, Outcome::kError) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace generator
