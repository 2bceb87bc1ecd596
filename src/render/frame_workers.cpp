// frame_workers.cpp -- a pass is a counter that the workers watch; jobs are taken from another.
#include "render/frame_workers.h"

#include <chrono>

namespace render {

namespace {

// Long enough to span the gap between two passes of a frame and between frames drawn back to
// back, short enough that an idle pool gives its cores back at once.
constexpr std::chrono::microseconds kPollTime{100};

// Until `value` no longer holds `old`: polls, yielding the core on each round, for at most
// kPollTime, then sleeps until a notify. Returns the value seen.
template <typename T>
T AwaitChange(const std::atomic<T>& value, T old) {
  const auto pollEnd = std::chrono::steady_clock::now() + kPollTime;
  T now = value.load(std::memory_order_acquire);
  while (now == old && std::chrono::steady_clock::now() < pollEnd) {
    std::this_thread::yield();
    now = value.load(std::memory_order_acquire);
  }
  while (now == old) {
    value.wait(old, std::memory_order_acquire);
    now = value.load(std::memory_order_acquire);
  }
  return now;
}

}  // namespace

FrameWorkers::FrameWorkers(int32_t threads) {
  for (int32_t i = 0; i + 1 < threads; ++i) workers_.emplace_back([this, i] { WorkerMain(i); });
}

FrameWorkers::~FrameWorkers() {
  closing_ = true;
  pass_.fetch_add(1, std::memory_order_release);
  pass_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void FrameWorkers::DoPass(int32_t self) {
  if (onEach_) {
    function_(context_, self);
    return;
  }
  for (int32_t job = nextJob_.fetch_add(1); job < jobs_; job = nextJob_.fetch_add(1)) function_(context_, job);
}

void FrameWorkers::RunPass(int32_t jobs, bool onEach, JobFunction function, void* context) {
  function_ = function;
  context_ = context;
  jobs_ = jobs;
  onEach_ = onEach;
  nextJob_.store(0, std::memory_order_relaxed);
  busy_.store(static_cast<int32_t>(workers_.size()), std::memory_order_relaxed);
  pass_.fetch_add(1, std::memory_order_release);
  pass_.notify_all();
  DoPass(Threads() - 1);
  for (int32_t busy = busy_.load(std::memory_order_acquire); busy != 0;) busy = AwaitChange(busy_, busy);
}

void FrameWorkers::WorkerMain(int32_t self) {
  uint32_t seen = 0;
  while (true) {
    seen = AwaitChange(pass_, seen);
    if (closing_) return;
    DoPass(self);
    if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) busy_.notify_one();
  }
}

}  // namespace render
