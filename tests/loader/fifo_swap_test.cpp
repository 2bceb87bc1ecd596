// fifo_swap_test.cpp -- a FIFO at a map's path, still or swapped in during the load, never blocks it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "tga_fixture.h"

namespace loader_test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A load lasting this long is taken to be blocked in opening the FIFO.
constexpr auto kBlockedAfter = 2s;

void MakeFifo(const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

// Runs `loads` on a thread of its own; `loads` calls its argument around each load with true at
// the start and false at the end, and makes no further load once that returns false. A load that
// lasts over kBlockedAfter while a reader holds `fifo` open is released by opening it for writing
// (the blocked open then returns and reads an empty file). Returns how many loads had to be
// released; the test ends either way.
using AroundLoad = std::function<bool(bool starting)>;
int BlockedLoads(const std::filesystem::path& fifo, const std::function<void(const AroundLoad&)>& loads) {
  std::mutex lock;
  std::condition_variable changed;
  bool finished = false;
  bool loading = false;
  int released = 0;
  Clock::time_point loadStart;
  std::thread loader([&] {
    loads([&](bool starting) {
      const std::lock_guard<std::mutex> hold(lock);
      loading = starting;
      loadStart = Clock::now();
      return released == 0;
    });
    const std::lock_guard<std::mutex> hold(lock);
    finished = true;
    changed.notify_all();
  });
  std::unique_lock<std::mutex> hold(lock);
  while (!changed.wait_for(hold, 50ms, [&] { return finished; })) {
    if (!loading || Clock::now() - loadStart < kBlockedAfter) continue;
    // The open for writing succeeds only while a reader holds the FIFO: a load merely slow is not
    // counted.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
      close(writer);
      ++released;
    }
    loadStart = Clock::now();
  }
  hold.unlock();
  loader.join();
  return released;
}

TEST(FifoAtMapPath, IsRefusedAsNotARegularFileWithoutBlocking) {
  for (const char* name : {"height.tga", "albedo.tga"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteStandardPair(dir.Path(), 256, 256);
    std::filesystem::remove(dir.Path() / name);
    MakeFifo(dir.Path() / name);
    terrain::TerrainRenderer r;
    bool loaded = true;
    const int blocked = BlockedLoads(dir.Path() / name, [&](const AroundLoad& around) {
      around(true);
      testing::internal::CaptureStderr();
      loaded = r.LoadTerrain(dir.Path());
      testing::internal::GetCapturedStderr();
      around(false);
    });
    EXPECT_EQ(blocked, 0);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(r.loadError, std::string(name) + ": not a regular file");
  }
}

// The path is swapped between a FIFO and the real file as fast as renames go, while loads start
// one after another: whenever a load meets the FIFO it says so and ends at once.
TEST(FifoAtMapPath, SwappedInDuringLoadsNeverBlocksAStart) {
  TempDir dir;
  const std::filesystem::path heightPath = dir.Path() / "height.tga";
  WriteStandardPair(dir.Path(), 256, 256);
  // A second name, not a move: the map's path must exist from the first load on, before the
  // swapper's first rename.
  std::filesystem::create_hard_link(heightPath, dir.Path() / "real.tga");
  MakeFifo(dir.Path() / "fifo");

  std::atomic<bool> swapping{true};
  std::thread swapper([&] {
    std::error_code ec;
    for (int k = 0; swapping.load(); ++k) {
      const std::filesystem::path link = dir.Path() / "next.tga";
      std::filesystem::create_hard_link(dir.Path() / (k % 2 == 0 ? "fifo" : "real.tga"), link, ec);
      std::filesystem::rename(link, heightPath, ec);
    }
  });
  int loaded = 0;
  std::vector<std::string> otherErrors;
  int starts = 0;
  const int blocked = BlockedLoads(dir.Path() / "fifo", [&](const AroundLoad& around) {
    for (; starts < 300; ++starts) {
      terrain::TerrainRenderer r;
      around(true);
      testing::internal::CaptureStderr();
      const bool ok = r.LoadTerrain(dir.Path());
      testing::internal::GetCapturedStderr();
      if (!around(false)) return;
      if (ok) {
        ++loaded;
      } else if (r.loadError != "height.tga: not a regular file") {
        otherErrors.push_back(r.loadError);
      }
    }
  });
  swapping = false;
  swapper.join();
  EXPECT_EQ(blocked, 0) << "loads blocked opening the FIFO";
  EXPECT_EQ(otherErrors, std::vector<std::string>{});
  // Both sides of the swap were met.
  EXPECT_GT(loaded, 0);
  EXPECT_LT(loaded, starts);
}

}  // namespace
}  // namespace loader_test
