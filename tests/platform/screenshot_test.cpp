// screenshot_test.cpp -- screenshot names: the local time, then numbers, never a file that exists.
#include "platform/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks how a screenshot gets its file: a stem made from a time, then the first free name built
// on that stem. The fixture gives its tests an empty folder, named by process ID so that parallel
// runs don't collide, and removes it afterwards. The stem test touches no files and runs without
// it.
class ScreenshotFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("flyover-shots-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Stem() const { return (folder_ / "flyover-20251222-080502").string(); }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
};

TEST(ScreenshotStem, IsTheLocalTimeToTheSecond) {
  const char* zone = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string saved = zone != nullptr ? zone : "";
  ::setenv("TZ", "UTC0", 1);
  ::tzset();
  EXPECT_EQ(platform::ScreenshotStem(1766390702), "flyover-20251222-080502");
  if (zone != nullptr) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST_F(ScreenshotFiles, TakenNamesAreSkippedAndKeptAsTheyWere) {
  for (const char* taken : {".png", "-2.png"}) {
    std::ofstream(Stem() + taken) << "keep";
  }
  std::string path;
  std::FILE* file = platform::CreateUnusedFile(Stem(), path);
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(path, Stem() + "-3.png");
  EXPECT_EQ(Contents(Stem() + ".png"), "keep");
  EXPECT_EQ(Contents(Stem() + "-2.png"), "keep");

  // The -3 file still exists though it is closed, so the same stem now moves on to -4.
  file = platform::CreateUnusedFile(Stem(), path);
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(path, Stem() + "-4.png");
}

TEST_F(ScreenshotFiles, AFolderThatCannotTakeTheFileFailsWithItsReason) {
  std::string path;
  // Cleared so that an ENOENT left from earlier can't satisfy the check below.
  errno = 0;
  const std::string stem = (folder_ / "missing" / "flyover-20251222-080502").string();
  EXPECT_EQ(platform::CreateUnusedFile(stem, path), nullptr);
  EXPECT_EQ(errno, ENOENT);
  // Even on failure the path holds the name that was tried.
  EXPECT_EQ(path, stem + ".png");
}

}  // namespace
