// parallel_rows.cpp -- rows handed out one by one to a pool of std::threads.
#include "generator/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/usable_cpus.h"

namespace generator {

void ForEachRow(int32_t rows, const std::function<void(int32_t)>& job) {
  std::atomic<int32_t> next{0};
  const auto work = [&] {
    for (int32_t y = next++; y < rows; y = next++) job(y);
  };
  const int32_t helpers = std::min<int32_t>(platform::UsableCpuCount(), rows) - 1;
  std::vector<std::thread> threads;
  for (int32_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

}  // namespace generator
