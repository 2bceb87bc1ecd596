// frame_workers_test.cpp -- every job of a pass runs once, passes stay apart, and each thread
// keeps its own share, whether the workers are still polling or asleep when a pass begins.
#include "render/frame_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using render::FrameWorkers;

// Fewer jobs than threads, as many, and more.
TEST(FrameWorkersTest, EveryJobRunsOnceInItsOwnPass) {
  struct Case {
    int32_t threads;
    int32_t jobs;
  };
  for (const Case c : {Case{1, 3}, Case{2, 1}, Case{3, 3}, Case{8, 12}, Case{15, 4}}) {
    FrameWorkers workers(c.threads);
    std::vector<std::atomic<int32_t>> runs(static_cast<std::size_t>(c.jobs));
    for (int32_t pass = 1; pass <= 200; ++pass) {
      auto job = [&](int32_t j) { runs[static_cast<std::size_t>(j)].fetch_add(1); };
      workers.Run(c.jobs, job);
      // Run returns only after its last job: every count has already moved on.
      for (int32_t j = 0; j < c.jobs; ++j) {
        ASSERT_EQ(runs[static_cast<std::size_t>(j)].load(), pass) << c.threads << " threads, job " << j;
      }
    }
  }
}

// Back to back, the workers are still polling when the next pass begins; after a pause longer
// than their poll they sleep, and the pass must wake them all the same.
TEST(FrameWorkersTest, EachThreadTakesItsOwnShareAwakeOrAsleep) {
  constexpr int32_t kThreads = 5;
  FrameWorkers workers(kThreads);
  std::vector<std::thread::id> firstIds(kThreads);
  for (int32_t pass = 0; pass < 60; ++pass) {
    if (pass % 20 == 19) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<std::thread::id> ids(kThreads);
    std::vector<int32_t> runs(kThreads, 0);  // each entry written by its own thread only
    auto share = [&](int32_t t) {
      ids[static_cast<std::size_t>(t)] = std::this_thread::get_id();
      ++runs[static_cast<std::size_t>(t)];
    };
    workers.RunOnEach(share);
    if (pass == 0) firstIds = ids;
    EXPECT_EQ(runs, std::vector<int32_t>(kThreads, 1)) << "pass " << pass;
    EXPECT_EQ(ids, firstIds) << "pass " << pass;
    EXPECT_EQ(ids.back(), std::this_thread::get_id()) << "the caller draws the last share";
  }
  for (int32_t a = 0; a < kThreads; ++a) {
    for (int32_t b = a + 1; b < kThreads; ++b) EXPECT_NE(firstIds[a], firstIds[b]);
  }
}

}  // namespace
