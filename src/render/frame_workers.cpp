// frame_workers.cpp -- a pass is a counter that the workers watch; jobs are taken from another.
#include "render/frame_workers.h"

namespace render {

// Shares each pass among the pool and the calling thread: RunPass publishes the task, bumps
// passes_ to wake the workers, works too, then waits for busy_ to reach zero.
FrameWorkers::FrameWorkers(int32_t threads) {
  for (int32_t i = 0; i + 1 < threads; ++i) workers_.emplace_back([this, i] { WorkerMain(i); });
}

FrameWorkers::~FrameWorkers() {
  closing_ = true;
  passes_.Add(1);
  for (std::thread& worker : workers_) worker.join();
}

void FrameWorkers::DoPass(int32_t self) {
  if (onEach_) {
    function_(context_, self);
    return;
  }
  // Every thread overshoots once: 3 jobs on 2 threads leave nextJob_ at 5, so RunPass resets it.
  for (int32_t job = nextJob_.fetch_add(1); job < jobs_; job = nextJob_.fetch_add(1)) function_(context_, job);
}

void FrameWorkers::RunPass(int32_t jobs, bool onEach, JobFunction function, void* context) {
  function_ = function;
  context_ = context;
  jobs_ = jobs;
  onEach_ = onEach;
  nextJob_.store(0, std::memory_order_relaxed);
  busy_.Add(static_cast<int32_t>(workers_.size()));
  passes_.Add(1);
  DoPass(Threads() - 1);
  // No worker may still be using context_, which points at the caller's task, once this returns.
  for (int32_t busy = busy_.Load(); busy != 0;) busy = busy_.AwaitChange(busy);
}

void FrameWorkers::WorkerMain(int32_t self) {
  // A thread that starts late still sees the first pass, as the count has left 0.
  int32_t seen = 0;
  while (true) {
    seen = passes_.AwaitChange(seen);
    if (closing_) return;
    DoPass(self);
    busy_.Add(-1);
  }
}

}  // namespace render
