// time_stamped_file_test.cpp -- the files a key press saves: named by the local time, then numbers,
// never over a file that exists, and nothing left behind when they cannot be written.
#include "platform/time_stamped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class TimeStampedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("flyover-stamped-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // 2025-12-22 08:05:02 by the local clock, whatever the time zone.
  static std::time_t Moment() {
    std::tm local{};
    local.tm_year = 2025 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 22;
    local.tm_hour = 8;
    local.tm_min = 5;
    local.tm_sec = 2;
    local.tm_isdst = -1;
    return std::mktime(&local);
  }

  std::string Prefix() const { return (folder_ / "flyover-").string(); }
  std::string Name(const char* rest) const { return (folder_ / "flyover-20251222-080502").string() + rest; }

  // Writes `text` through WriteTimeStampedFile; the file's name, or "" with the reason in `problem_`.
  std::string Save(const std::string& text, bool writes = true) {
    std::string shown;
    const auto write = [&](std::FILE* file) { return std::fputs(text.c_str(), file) >= 0 && writes; };
    return platform::WriteTimeStampedFile(Prefix(), Moment(), ".png", write, shown, problem_) ? shown
                                                                                               : "failed " + shown;
  }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  std::string problem_;
};

TEST_F(TimeStampedFile, IsNamedByTheLocalTimeThenNumberedPastTakenNamesWhichStayAsTheyWere) {
  EXPECT_EQ(Save("first"), Name(".png"));
  EXPECT_EQ(Contents(Name(".png")), "first");

  std::ofstream(Name("-2.png")) << "keep";
  EXPECT_EQ(Save("third"), Name("-3.png"));
  EXPECT_EQ(Save("fourth"), Name("-4.png"));
  EXPECT_EQ(Contents(Name(".png")), "first");
  EXPECT_EQ(Contents(Name("-2.png")), "keep");
  EXPECT_EQ(Contents(Name("-4.png")), "fourth");
}

TEST_F(TimeStampedFile, AFileThatCannotBeMadeOrWrittenFailsWithItsReasonAndLeavesNothing) {
  folder_ /= "missing";
  EXPECT_EQ(Save("lost"), "failed " + Name(".png"));
  EXPECT_EQ(problem_, std::strerror(ENOENT));

  folder_ = folder_.parent_path();
  EXPECT_EQ(Save("cut", false), "failed " + Name(".png"));
  EXPECT_EQ(problem_, "writing failed");
  EXPECT_FALSE(fs::exists(Name(".png")));
}

}  // namespace
