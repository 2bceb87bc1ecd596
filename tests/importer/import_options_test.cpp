// import_options_test.cpp -- flyover-import's command line: every flag, the defaults, each mistake.
#include "import_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace importer {
namespace {

using command_line::Outcome;

// The outcome, with the mistake in `error`.
Outcome Parse(std::vector<const char*> words, ImportOptions& options, std::string& error) {
  // The parser expects a program name in front, as in main's argv; the count is taken after the
  // insertion so that it includes it.
  words.insert(words.begin(), "flyover-import");
  const command_line::Parsed parsed = ParseImportOptions(static_cast<int>(words.size()), words.data(), options);
  // The message is copied out on success as well, so a test that expected a run can print it when
  // the outcome differs.
  error = parsed.error;
  return parsed.outcome;
}

// File names stand before, between and after the flags, to show that a flag takes just its own
// value. The value -2.5 begins with a dash and must still be read as a number, not as an option.
TEST(ImportOptions, ReadsEveryFlagInAnyOrder) {
  ImportOptions o;
  std::string error;
  ASSERT_EQ(Parse({"--size",
                   "1024x512",
                   "N46E007.hgt",
                   "--colour",
                   "photo.tif",
                   "--exaggerate",
                   "1.5",
                   "--sea-level",
                   "-2.5",
                   "--nodata-sea",
                   "--wrap",
                   "mirror",
                   "--out",
                   "data/alps",
                   "tiles/",
                   "--colour",
                   "more.tif",
                   "--bounds",
                   "6.5,45.75,8,46.25",
                   "--bounds-crs",
                   "EPSG:4258",
                   "--crs",
                   "EPSG:32632",
                   "--heights",
                   "8",
                   "--threads",
                   "3",
                   "alps.vrt"},
                  o, error),
            Outcome::kRun)
      << error;
  // Files keep the order of the command line however many flags separate them, and a repeated
  // --colour adds to its list instead of replacing it.
  EXPECT_EQ(o.elevation, (std::vector<std::filesystem::path>{"N46E007.hgt", "tiles/", "alps.vrt"}));
  EXPECT_EQ(o.colour, (std::vector<std::filesystem::path>{"photo.tif", "more.tif"}));
  EXPECT_EQ(o.out, "data/alps");
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 512);
  // Exact comparison of doubles is sound here: 1.5, -2.5, 6.5, 45.75 and 46.25 are all sums of
  // powers of two, so reading them from text loses nothing.
  EXPECT_EQ(o.exaggerate, 1.5);
  EXPECT_EQ(o.seaLevel, -2.5);
  EXPECT_TRUE(o.noDataIsSea);
  EXPECT_EQ(o.wrap, WrapMode::kMirror);
  EXPECT_TRUE(o.bounds.given);
  EXPECT_EQ(o.bounds.west, 6.5);
  EXPECT_EQ(o.bounds.south, 45.75);
  EXPECT_EQ(o.bounds.east, 8.0);
  EXPECT_EQ(o.bounds.north, 46.25);
  EXPECT_EQ(o.bounds.crs, "EPSG:4258");
  EXPECT_EQ(o.crs, "EPSG:32632");
  EXPECT_FALSE(o.sixteenBits);
  EXPECT_EQ(o.threads, 3);
}

// The first parse also covers the --flag=value spelling, which the test of every flag does not
// use.
TEST(ImportOptions, DefaultsFollowTheDataAndBlendTheEdges) {
  ImportOptions o;
  std::string error;
  ASSERT_EQ(Parse({"dem.tif", "--out=d", "--wrap=none"}, o, error), Outcome::kRun) << error;
  EXPECT_EQ(o.wrap, WrapMode::kNone);
  // A fresh object, so that the wrap mode set by the first parse cannot pass for a default.
  ImportOptions d;
  ASSERT_EQ(Parse({"dem.tif", "--out", "d"}, d, error), Outcome::kRun) << error;
  // Zero stands for a size that was not given. It cannot be confused with a request, because
  // --size accepts positive multiples of 256 only; the same holds for threads, where the flag
  // starts at 1.
  EXPECT_EQ(d.width, 0);
  EXPECT_EQ(d.height, 0);
  EXPECT_EQ(d.exaggerate, 1.0);
  EXPECT_EQ(d.seaLevel, 0.0);
  EXPECT_FALSE(d.noDataIsSea);
  EXPECT_TRUE(d.colour.empty());
  EXPECT_EQ(d.wrap, WrapMode::kBlend);
  // Sixteen bits is the default, so a test that wants the 8-bit map has to turn it off, as
  // EightBitOptions does.
  EXPECT_TRUE(d.sixteenBits);
  EXPECT_FALSE(d.bounds.given);
  EXPECT_TRUE(d.crs.empty());
  EXPECT_EQ(d.threads, 0);
}

// Each row holds a single mistake in an otherwise complete command line, so the message expected
// does not depend on the order in which the parser makes its checks. Limits are tried from both
// sides where it matters: 300 is in range but no multiple of 256, while 65536 is a multiple (256 x
// 256) but lies above 65280 (255 x 256). Likewise --bounds is given three numbers and then five.
TEST(ImportOptions, RejectsMistakesWithAReason) {
  const struct {
    std::vector<const char*> words;
    const char* reason;
  } cases[] = {
      {{"--out", "d"}, "no ELEVATION file given"},
      {{"a.hgt"}, "--out DIR is required"},
      {{"a.hgt", "--out", "d", "--fast"}, "unknown option '--fast'"},
      {{"a.hgt", "--out"}, "--out needs a value"},
      {{"a.hgt", "--out", "d", "--size", "300x256"}, "width 300 must be a positive multiple of 256, at most 65280"},
      {{"a.hgt", "--out", "d", "--size", "256x65536"},
       "height 65536 must be a positive multiple of 256, at most 65280"},
      {{"a.hgt", "--out", "d", "--size", "512"}, "--size '512' is not of the form WxH, for example 2048x1024"},
      {{"a.hgt", "--out", "d", "--exaggerate", "0"}, "--exaggerate must be greater than 0"},
      {{"a.hgt", "--out", "d", "--exaggerate", "lots"}, "--exaggerate 'lots' is not a number"},
      {{"a.hgt", "--out", "d", "--sea-level", "nan"}, "--sea-level 'nan' is not a number"},
      {{"a.hgt", "--out", "d", "--wrap", "tile"}, "--wrap 'tile' is not one of blend, mirror, none"},
      {{"a.hgt", "--out", ""}, "--out needs a file name"},
      {{"a.hgt", "--out", "d", "--heights", "32"}, "--heights '32' is not 8 or 16"},
      {{"a.hgt", "--out", "d", "--bounds", "6,45,7"}, "--bounds needs four numbers WEST,SOUTH,EAST,NORTH"},
      {{"a.hgt", "--out", "d", "--bounds", "6,45,7,46,9"}, "--bounds needs four numbers WEST,SOUTH,EAST,NORTH"},
      {{"a.hgt", "--out", "d", "--bounds", "7,45,6,46"},
       "--bounds: WEST must be less than EAST and SOUTH less than NORTH"},
      {{"a.hgt", "--out", "d", "--bounds-crs", "data"}, "--bounds-crs needs --bounds"},
      {{"a.hgt", "--out", "d", "--crs", ""}, "--crs needs a value"},
      {{"a.hgt", "--out", "d", "--threads", "0"}, "--threads '0' is not a whole number from 1 to 1024"},
  };
  // New options for each row keep values from one failed parse out of the next. The checks are
  // EXPECT, not ASSERT, so one wrong row does not hide those after it.
  for (const auto& c : cases) {
    ImportOptions o;
    std::string error;
    EXPECT_EQ(Parse(c.words, o, error), Outcome::kError) << c.reason;
    // The whole text must match, so rewording a message in the parser means changing its row here
    // too. The comparison is of characters, not pointers, because `error` is a std::string.
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
}  // namespace importer
