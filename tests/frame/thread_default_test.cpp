// thread_default_test.cpp -- the default thread counts follow the CPUs the process may run on.
#include <gtest/gtest.h>
#include <sched.h>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/usable_cpus.h"
#include "render/frame_driver.h"
#include "terrain/load_workers.h"

namespace {

// The first `count` CPUs of this thread's mask, as its mask while the object lives.
class Affinity {
 public:
  explicit Affinity(int32_t count) {
    sched_getaffinity(0, sizeof saved_, &saved_);
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &narrowed);
        ++taken;
      }
    }
    set_ = sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
  }
  ~Affinity() { sched_setaffinity(0, sizeof saved_, &saved_); }
  bool Set() const { return set_; }

 private:
  cpu_set_t saved_;
  bool set_ = false;
};

TEST(ThreadDefault, OneCpuGivesTheFramePoolAndTheLoaderOneThread) {
  const Affinity one(1);
  ASSERT_TRUE(one.Set());
  EXPECT_EQ(platform::UsableCpuCount(), 1);
  EXPECT_EQ(render::DefaultRenderThreads(), 1);
  EXPECT_EQ(terrain::LoadWorkerCount(1000), 1);
  std::mutex lock;
  std::set<std::thread::id> threads;
  EXPECT_TRUE(terrain::RunPieces(64, [&](int64_t) {
    const std::lock_guard<std::mutex> hold(lock);
    threads.insert(std::this_thread::get_id());
    return true;
  }));
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(ThreadDefault, FollowsTheMaskLessOneForTheWindowUpToEight) {
  const int32_t available = platform::UsableCpuCount();
  for (const int32_t cpus : {2, 3, 12}) {
    if (cpus > available) continue;  // this machine lets the process have fewer
    SCOPED_TRACE(testing::Message() << cpus << " CPUs");
    const Affinity narrowed(cpus);
    ASSERT_TRUE(narrowed.Set());
    EXPECT_EQ(render::DefaultRenderThreads(), std::min(cpus - 1, 8));
    EXPECT_EQ(terrain::LoadWorkerCount(1000), std::min(cpus, 8));
    EXPECT_EQ(terrain::LoadWorkerCount(2), 2);
  }
}

// A cgroup's cpu.max: a quota of time per period, which rounds up to whole CPUs, or none.
TEST(ThreadDefault, ACpuQuotaRoundsUpToWholeCpus) {
  const struct {
    const char* cpuMax;
    int32_t affinity;
    int32_t cpus;
  } cases[] = {
      {"max 100000\n", 8, 8}, {"150000 100000\n", 8, 2}, {"100000 100000", 8, 1}, {"20000 100000", 8, 1},
      {"800000 100000", 3, 3}, {"0 100000", 8, 8},       {"junk", 8, 8},          {"", 8, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::CpusUnderShare(c.affinity, platform::CpuMaxShare(c.cpuMax)), c.cpus) << c.cpuMax;
  }
}

}  // namespace
