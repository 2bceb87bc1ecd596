// path_file_test.cpp -- the camera path file: what it accepts, what it writes, and every fault
// named with its line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "camera_path/path_file.h"

namespace {

using camera_path::KeyFrame;

// Checks the text form of a camera path in both directions: ParsePath turns text into key frames,
// FormatPath turns them back, and ReadPathFile does the parsing for a file on disk. Parsing either
// fills the list or fails with one message that begins with the name given and, for a fault in the
// text, the line. Key frames are compared by their bits, since a recorded flight has to play back
// to exactly the same camera.
bool SameBits(const KeyFrame& a, const KeyFrame& b) {
  // Goes field by field, because comparing the structs whole would also compare any padding
  // between or after the fields. Unlike ==, comparing bytes tells 0.0 from -0.0.
  return std::memcmp(&a.time, &b.time, sizeof a.time) == 0 && std::memcmp(&a.x, &b.x, sizeof a.x) == 0 &&
         std::memcmp(&a.y, &b.y, sizeof a.y) == 0 && std::memcmp(&a.heading, &b.heading, sizeof a.heading) == 0 &&
         std::memcmp(&a.horizon, &b.horizon, sizeof a.horizon) == 0 &&
         std::memcmp(&a.height, &b.height, sizeof a.height) == 0;
}

TEST(PathFileTest, ReadsKeyFramesAmongCommentsAndBlankLines) {
  // One sample for the looseness allowed: comments on their own or after values, blank lines
  // before the header, both kinds of line end, tabs, a leading plus and an exponent.
  const std::string text =
      "# a flight over the bay\n"
      "\n"
      "flyover-path 1   # the format\r\n"
      "0 5320 5320 -3.1415927 340 0\n"
      "\t# the turn\n"
      "4.5\t4420  +5320.5 2.5 360.5 80 # then up\r\n"
      "   \n"
      "6 4.2e3 5420 -0.25 480 0";  // no line end at the end
  std::vector<KeyFrame> keys;
  std::string error;
  ASSERT_TRUE(camera_path::ParsePath(text, "bay.txt", keys, error)) << error;
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_TRUE(SameBits(keys[0], {0.0, 5320.0f, 5320.0f, -3.1415927f, 340.0f, 0.0f}));
  EXPECT_TRUE(SameBits(keys[1], {4.5, 4420.0f, 5320.5f, 2.5f, 360.5f, 80.0f}));
  EXPECT_TRUE(SameBits(keys[2], {6.0, 4200.0f, 5420.0f, -0.25f, 480.0f, 0.0f}));
}

TEST(PathFileTest, WritesEveryValueSoThatItReadsBackToTheBit) {
  // Picked to need many digits or to sit near a limit, such as a third, and a time of 100000.001
  // that a float could not hold.
  const std::vector<KeyFrame> keys = {{0.0, 5200.123f, 5000.0005f, -3.1415927f, 340.0f, 0.0f},
                                      {1.234, 6023.9995f, 1e-3f, 3.1415927f, 241.0f, 50.375f},
                                      {1e5 + 0.001, -999999.94f, 999999.94f, 1.0f / 3.0f, 480.0f, 1999.99f}};
  const std::string text = camera_path::FormatPath(keys);
  // Numbers are written in short form: 5200.123 rather than the longer decimal expansion of the
  // float nearest to it.
  EXPECT_TRUE(text.starts_with("flyover-path 1\n# time x y heading horizon height\n0 5200.123 5000.0005 -3.1415927 340 0\n"))
      << text;
  std::vector<KeyFrame> read;
  std::string error;
  ASSERT_TRUE(camera_path::ParsePath(text, "p", read, error)) << error;
  ASSERT_EQ(read.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(SameBits(read[i], keys[i])) << i;
}

TEST(PathFileTest, RefusesABadFileWithItsLineAndReason) {
  const std::string header = "flyover-path 1\n";
  const std::string good = "0 5000 5000 0 340 0\n";
  const struct {
    std::string text;
    const char* error;  // after "p.txt:"
  } cases[] = {
      {header + "0 5000 5000 0 340\n", "2: expected 6 numbers (time x y heading horizon height), found 5"},
      {header + "0 5000 5000 0 340 0 7\n", "2: expected 6 numbers (time x y heading horizon height), found 7"},
      {header + good + "1 5000 50x0 0 340 0\n", "3: y '50x0' is not a number"},
      {header + "0 5000 5000 nan 340 0\n", "2: heading 'nan' is not a number"},
      {header + "0 5000 5000 0 340 1e39\n", "2: height '1e39' is out of range"},
      {header + "0 5000 5000 0 500 0\n", "2: horizon 500 is outside 240 to 480"},
      {header + "0 5000 5000 0 340 20\n", "2: height 20 is outside 50 to 2000 (or 0, the classic eye)"},
      {header + "-1 5000 5000 0 340 0\n", "2: time -1 is outside 0 to 1000000"},
      {header + "# c\n2 5000 5000 0 340 0\n\n1.5 5000 5000 0 340 0\n", "5: time 1.5 is not after the time 2 of line 3"},
      {header + good + "0 5000 5000 0 340 0\n", "3: time 0 is not after the time 0 of line 2"},
      {header + good + std::string(1025, ' ') + "\n", "3: the line is longer than 1024 characters"},
      {header + "0 5000 \x01\x02\x03", "2: not a text file: byte 0x01 in column 8"},
      {std::string("\x89PNG\r\n\x1a\n\0\0\0", 12), "2: not a text file: byte 0x1A in column 1"},
      {std::string("flyover-path 1\n0 5000\0 5000 0 340 0\n", 36), "2: not a text file: byte 0x00 in column 7"},
      {"0 5000 5000 0 340 0\n", "1: not a camera path: the first line must be 'flyover-path 1'"},
      {"# only a comment\n\n", "1: not a camera path: the first line must be 'flyover-path 1'"},
      {"", "1: not a camera path: the first line must be 'flyover-path 1'"},
      {"\nflyover-path 2\n" + good, "2: the format version must be 1, found '2'"},
      {"# c\n" + header + "# no key frame\n", "2: the path has no key frame after its header"},
  };
  for (const auto& c : cases) {
    std::vector<KeyFrame> keys;
    std::string error;
    EXPECT_FALSE(camera_path::ParsePath(c.text, "p.txt", keys, error)) << c.error;
    EXPECT_EQ(error, std::string("p.txt:") + c.error);
    // Holds also where a good key frame came before the bad line: a failed parse hands over
    // nothing.
    EXPECT_TRUE(keys.empty()) << c.error;
  }
}

TEST(PathFileTest, ReadingAFileNamesItInEveryFault) {
  // The process number keeps runs at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flyover_path_file_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path good = dir / "good.txt";
  const std::filesystem::path binary = dir / "picture.png";
  std::ofstream(good) << camera_path::FormatPath({{0.0, 5000.0f, 5000.0f, 0.0f, 340.0f, 0.0f}});
  std::ofstream(binary, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);

  std::vector<KeyFrame> keys;
  std::string error;
  EXPECT_TRUE(camera_path::ReadPathFile(good, keys, error)) << error;
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_FALSE(camera_path::ReadPathFile(binary, keys, error));
  EXPECT_EQ(error, binary.string() + ":2: not a text file: byte 0x1A in column 1");
  EXPECT_FALSE(camera_path::ReadPathFile(dir / "missing.txt", keys, error));
  // Only the beginning is compared, because the reason after it may differ between systems.
  EXPECT_TRUE(error.starts_with((dir / "missing.txt").string() + ": cannot be read: ")) << error;
  // A folder exists but has no text to parse, so it gets a reason of its own and no line number.
  EXPECT_FALSE(camera_path::ReadPathFile(dir, keys, error));
  EXPECT_EQ(error, dir.string() + ": cannot be read: it is not a regular file");
  std::filesystem::remove_all(dir);
}

}  // namespace
