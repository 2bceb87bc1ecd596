// parallel_rows.cpp -- rows handed out one by one to a pool of std::threads.
#include "generator/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/usable_cpus.h"

namespace generator {

// Threads draw row numbers from one shared atomic counter, so a slow row holds up only the thread
// running it.
int32_t ToolThreadCount() { return platform::UsableCpuCount(); }

void ForEachRowOnThreads(int32_t rows, int32_t threads, const std::function<void(int32_t y, int32_t thread)>& job) {
  std::atomic<int32_t> next{0};
  const auto work = [&](int32_t thread) {
    for (int32_t y = next++; y < rows; y = next++) job(y, thread);
  };
  // The caller works too, as thread 0: 8 threads for 3 rows start 2 helpers, and no rows start
  // none.
  const int32_t helpers = std::min(std::max(threads, 1), rows) - 1;
  std::vector<std::thread> pool;
  for (int32_t i = 0; i < helpers; ++i) pool.emplace_back(work, i + 1);
  work(0);
  // The helpers use next and job by reference, so they must finish before this returns.
  for (std::thread& t : pool) t.join();
}

void ForEachRow(int32_t rows, const std::function<void(int32_t)>& job) {
  ForEachRowOnThreads(rows, ToolThreadCount(), [&job](int32_t y, int32_t) { job(y); });
}

}  // namespace generator
