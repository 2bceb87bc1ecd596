// watched_counter.h -- a counter that threads wait on to change: a short poll, then a sleep.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace render {

// A waiting thread first polls for a short, bounded while, yielding its core on each round, as
// the counter of a frame's passes changes again within microseconds while frames are drawn back
// to back and waking a sleeping thread costs tens of microseconds here; then it sleeps on a
// condition variable. (The standard library's atomic wait can miss a wake-up on the Windows
// build's compiler, so it is not used.) A change costs a lock and a wake-up only while a thread
// sleeps.
class WatchedCounter {
 public:
  int32_t Load() const { return value_.load(std::memory_order_acquire); }

  // Adds `delta` and wakes every waiting thread; returns the new value.
  int32_t Add(int32_t delta);

  // Until the value differs from `old`; returns the value seen.
  int32_t AwaitChange(int32_t old);

 private:
  // Both sequentially consistent: a waiter counts itself in sleepers_ before it tests value_ for
  // the last time, a changer changes value_ before it tests sleepers_, so one of them sees the other.
  std::atomic<int32_t> value_{0};
  std::atomic<int32_t> sleepers_{0};
  std::mutex lock_;
  std::condition_variable changed_;
};

}  // namespace render
