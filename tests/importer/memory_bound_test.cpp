// memory_bound_test.cpp -- the importer streams: its peak resident memory on a large terrain stays
// that of a small one, far below what holding the map would take.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "synthetic_sources.h"

namespace importer_test {
namespace {

// The peak resident memory of one run of flyover-import with `arguments`, in megabytes; -1 when it
// fails.
double PeakMegabytes(const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>(FLYOVER_IMPORT)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // Quiet: the summary and the warning of enlargement are not what is measured.
    if (freopen("/dev/null", "w", stdout) == nullptr || freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    execv(FLYOVER_IMPORT, argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1.0;
  }
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// 16384 x 4096 holds 67 million points: a float and the two images alone are 8 bytes a point, or
// 540 MB, and a whole-map importer holds several such copies (over 2 GB). Four threads at work,
// each busy even on the smaller map, which is a quarter of the larger.
TEST(MemoryBound, ALargeImportTakesNoMoreMemoryThanASmallOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "under a sanitizer the peak memory is mostly the sanitizer's own";
#endif
  TempDir dir;
  const std::string tile = WriteTile(dir.Path(), 46, 7, 1201, "hgt").string();
  const auto run = [&](const char* size) {
    return PeakMegabytes(
        {tile, "--size", size, "--wrap", "none", "--threads", "4", "--out", (dir.Path() / size).string()});
  };
  const double small = run("4096x4096");
  const double large = run("16384x4096");
  ASSERT_GT(small, 0.0) << "the small import failed";
  ASSERT_GT(large, 0.0) << "the large import failed";
  // The larger map has 50 million points more: two bytes for each would be 100 MB.
  EXPECT_LT(large - small, 100.0) << "small " << small << " MB, large " << large << " MB";
  EXPECT_LT(large, 450.0);
}

}  // namespace
}  // namespace importer_test
