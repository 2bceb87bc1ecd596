// load_workers.cpp -- RunPieces: a shared counter hands out pieces to threads made for one call.
#include "terrain/load_workers.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/usable_cpus.h"

namespace terrain {

int64_t LoadWorkerCount(int64_t count) {
  return std::max<int64_t>(1, std::min({int64_t{platform::UsableCpuCount()}, int64_t{kMaxLoadWorkers}, count}));
}

bool RunPieces(int64_t count, const std::function<bool(int64_t)>& work) {
  std::atomic<int64_t> next{0};
  std::atomic<bool> halted{false};
  const auto takePieces = [&] {
    while (!halted.load(std::memory_order_relaxed)) {
      const int64_t piece = next.fetch_add(1, std::memory_order_relaxed);
      if (piece >= count) return;
      if (!work(piece)) halted.store(true, std::memory_order_relaxed);
    }
  };

  const int64_t helpers = LoadWorkerCount(count) - 1;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(std::max<int64_t>(helpers, 0)));
  for (int64_t k = 0; k < helpers; ++k) {
    // Fewer threads only make the load slower: the ones there take every piece.
    try {
      threads.emplace_back(takePieces);
    } catch (const std::system_error&) {
      break;
    }
  }
  takePieces();
  for (std::thread& thread : threads) thread.join();
  return !halted.load(std::memory_order_relaxed);
}

}  // namespace terrain
