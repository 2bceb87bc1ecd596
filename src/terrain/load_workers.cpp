// load_workers.cpp -- RunPieces: a shared counter hands out pieces to threads made for one call;
// RunPipeline: one thread produces pieces in order into slots, helpers consume them.
#include "terrain/load_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/usable_cpus.h"

namespace terrain {

int64_t LoadWorkerCount(int64_t count) {
  return std::max<int64_t>(1, std::min({int64_t{platform::UsableCpuCount()}, int64_t{kMaxLoadWorkers}, count}));
}

namespace {

// Starts up to `helpers` threads running `body`; fewer only make the work slower, as the threads
// there take every piece.
void StartThreads(int64_t helpers, std::vector<std::thread>& threads, const std::function<void()>& body) {
  threads.reserve(static_cast<std::size_t>(std::max<int64_t>(helpers, 0)));
  for (int64_t k = 0; k < helpers; ++k) {
    try {
      threads.emplace_back(body);
    } catch (const std::system_error&) {
      break;
    }
  }
}

}  // namespace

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

  std::vector<std::thread> threads;
  StartThreads(LoadWorkerCount(count) - 1, threads, takePieces);
  takePieces();
  for (std::thread& thread : threads) thread.join();
  return !halted.load(std::memory_order_relaxed);
}

bool RunPipeline(int64_t count, int slots, const std::function<bool(int64_t, int)>& produce,
                 const std::function<bool(int64_t, int)>& consume) {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::pair<int64_t, int>> ready;  // produced pieces and their slots, oldest first
  std::vector<int> freeSlots;
  for (int slot = slots - 1; slot >= 0; --slot) freeSlots.push_back(slot);
  bool produced = false;  // every piece has been produced, or production has stopped
  bool halted = false;

  const auto consumeReady = [&] {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      changed.wait(hold, [&] { return halted || produced || !ready.empty(); });
      if (halted || ready.empty()) return;
      const auto [piece, slot] = ready.front();
      ready.pop_front();
      hold.unlock();
      const bool ok = consume(piece, slot);
      hold.lock();
      halted = halted || !ok;
      freeSlots.push_back(slot);
      changed.notify_all();
    }
  };

  std::vector<std::thread> threads;
  StartThreads(LoadWorkerCount(std::min<int64_t>(count + 1, slots)) - 1, threads, consumeReady);
  if (threads.empty()) {  // no helpers: the caller consumes each piece as it is made
    for (int64_t piece = 0; piece < count; ++piece) {
      if (!produce(piece, 0) || !consume(piece, 0)) return false;
    }
    return true;
  }
  for (int64_t piece = 0; piece < count; ++piece) {
    int slot = 0;
    {
      std::unique_lock<std::mutex> hold(lock);
      changed.wait(hold, [&] { return halted || !freeSlots.empty(); });
      if (halted) break;
      slot = freeSlots.back();
      freeSlots.pop_back();
    }
    const bool ok = produce(piece, slot);
    const std::lock_guard<std::mutex> hold(lock);
    halted = halted || !ok;
    if (ok) ready.emplace_back(piece, slot);
    changed.notify_all();
  }
  {
    const std::lock_guard<std::mutex> hold(lock);
    produced = true;
    changed.notify_all();
  }
  for (std::thread& thread : threads) thread.join();
  return !halted;
}

}  // namespace terrain
