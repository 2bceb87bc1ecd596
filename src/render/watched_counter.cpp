// watched_counter.cpp -- the poll, the sleep and the wake-up.
#include "render/watched_counter.h"

#include <chrono>
#include <thread>

namespace render {

namespace {

// Long enough to span the gap between two passes of a frame and between frames drawn back to
// back, short enough that an idle pool gives its cores back at once.
constexpr std::chrono::microseconds kPollTime{100};

}  // namespace

int32_t WatchedCounter::Add(int32_t delta) {
  const int32_t now = value_.fetch_add(delta) + delta;
  if (sleepers_.load() > 0) {
    // Taken and left so that a waiter that has tested the value under the lock is asleep before
    // the wake-up, or tests it again after.
    { std::lock_guard<std::mutex> guard(lock_); }
    changed_.notify_all();
  }
  return now;
}

int32_t WatchedCounter::AwaitChange(int32_t old) {
  const auto pollEnd = std::chrono::steady_clock::now() + kPollTime;
  for (int32_t now = Load(); now == old; now = Load()) {
    if (std::chrono::steady_clock::now() >= pollEnd) {
      sleepers_.fetch_add(1);
      std::unique_lock<std::mutex> guard(lock_);
      changed_.wait(guard, [&] { return value_.load() != old; });
      sleepers_.fetch_sub(1);
      return value_.load();
    }
    std::this_thread::yield();
  }
  return Load();
}

}  // namespace render
