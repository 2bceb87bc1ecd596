// frame_workers.h -- the threads that share a frame's work: made once, woken for each pass.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "render/watched_counter.h"

namespace render {

// A pool of `threads` - 1 worker threads; the thread that calls Run or RunOnEach works as the
// last one. Each returns once its pass is done, so a frame's passes stay in order. Threads wait
// for a pass, and for its end, on WatchedCounter. One caller at a time.
class FrameWorkers {
 public:
  explicit FrameWorkers(int32_t threads);
  ~FrameWorkers();
  FrameWorkers(const FrameWorkers&) = delete;
  FrameWorkers& operator=(const FrameWorkers&) = delete;

  int32_t Threads() const { return static_cast<int32_t>(workers_.size()) + 1; }

  // task(job) for every job, each job on whichever thread is free; allocates nothing.
  template <typename Task>
  void Run(int32_t jobs, Task& task) {
    RunPass(jobs, false, [](void* context, int32_t job) { (*static_cast<Task*>(context))(job); }, &task);
  }

  // task(thread) once on each thread, 0 to Threads() - 1, the caller being the last: the same
  // thread, and so the same core and cache, gets the same share of each frame.
  template <typename Task>
  void RunOnEach(Task& task) {
    RunPass(Threads(), true, [](void* context, int32_t job) { (*static_cast<Task*>(context))(job); }, &task);
  }

 private:
  using JobFunction = void (*)(void* context, int32_t job);

  void RunPass(int32_t jobs, bool onEach, JobFunction function, void* context);
  void DoPass(int32_t self);
  void WorkerMain(int32_t self);

  // The pass's task: written by the caller before it bumps passes_, read by the workers after
  // they see the new count, so the counter orders them.
  JobFunction function_ = nullptr;
  void* context_ = nullptr;
  int32_t jobs_ = 0;
  bool onEach_ = false;
  bool closing_ = false;
  std::atomic<int32_t> nextJob_{0};
  WatchedCounter passes_;  // a change starts a pass
  WatchedCounter busy_;    // workers not yet done with the pass
  std::vector<std::thread> workers_;
};

}  // namespace render
