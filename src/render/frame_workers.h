// frame_workers.h -- the threads that share a frame's work: made once, woken for each pass.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace render {

// A pool of `threads` - 1 worker threads; the thread that calls Run works as the last one. Run
// hands out jobs 0 to jobs - 1, each to one thread, and returns once all are done, so a frame's
// passes stay in order. Waiting threads sleep on a condition variable. One caller at a time.
class FrameWorkers {
 public:
  explicit FrameWorkers(int32_t threads);
  ~FrameWorkers();
  FrameWorkers(const FrameWorkers&) = delete;
  FrameWorkers& operator=(const FrameWorkers&) = delete;

  int32_t Threads() const { return static_cast<int32_t>(workers_.size()) + 1; }

  // task(job) for every job; allocates nothing.
  template <typename Task>
  void Run(int32_t jobs, Task& task) {
    RunJobs(jobs, [](void* context, int32_t job) { (*static_cast<Task*>(context))(job); }, &task);
  }

 private:
  using JobFunction = void (*)(void* context, int32_t job);

  void RunJobs(int32_t jobs, JobFunction function, void* context);
  void TakeJobs();  // until none is left
  void WorkerMain();

  std::mutex lock_;
  std::condition_variable wake_;      // a pass has begun, or the pool is closing
  std::condition_variable finished_;  // the last worker has left the pass
  uint64_t pass_ = 0;                 // counts passes; guarded by lock_
  int32_t workersInPass_ = 0;         // guarded by lock_
  bool closing_ = false;              // guarded by lock_
  JobFunction function_ = nullptr;    // the pass's task, set under lock_ before it begins
  void* context_ = nullptr;
  int32_t jobs_ = 0;
  std::atomic<int32_t> nextJob_{0};
  std::vector<std::thread> workers_;
};

}  // namespace render
