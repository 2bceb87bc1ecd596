// new_file_test.cpp -- the viewer's own files are named by the time and never written over.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/new_file.h"

namespace {

// Checks that CreateNewFile opens a file under a name not yet taken, counting up from "-2", and
// that TimeStampedStem builds the stem from a time. The first test works in a temporary folder of
// its own and removes it at the end.
TEST(NewFileTest, ATakenNameGetsTheNextNumberAndTheOldFileStaysAsItWas) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flyover_new_file_test_" + std::to_string(std::time(nullptr)));
  std::filesystem::create_directories(dir);
  const std::string stem = (dir / app::TimeStampedStem("flyover-path-", 0)).string();
  std::ofstream(stem + ".txt") << "an earlier path";
  std::string first;
  std::string second;
  // The plain name is taken, so the first call gets "-2"; that file then exists, which pushes the
  // second to "-3".
  std::FILE* a = app::CreateNewFile(stem, ".txt", first);
  std::FILE* b = app::CreateNewFile(stem, ".txt", second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::fclose(a);
  std::fclose(b);
  EXPECT_EQ(first, stem + "-2.txt");
  EXPECT_EQ(second, stem + "-3.txt");
  std::ifstream old(stem + ".txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "an earlier path");
  std::string failed;
  EXPECT_EQ(app::CreateNewFile((dir / "missing" / "x").string(), ".txt", failed), nullptr);
  std::filesystem::remove_all(dir);
}

TEST(NewFileTest, TheStemIsTheLocalTime) {
  std::tm noon{};
  noon.tm_year = 2024 - 1900;
  noon.tm_mon = 5;
  noon.tm_mday = 7;
  noon.tm_hour = 12;
  noon.tm_min = 3;
  noon.tm_sec = 9;
  // A negative value lets mktime work out whether summer time applies, so the hour stays 12 in any
  // zone.
  noon.tm_isdst = -1;
  EXPECT_EQ(app::TimeStampedStem("flyover-path-", std::mktime(&noon)), "flyover-path-20240607-120309");
}

}  // namespace
