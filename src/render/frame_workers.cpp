// frame_workers.cpp -- a pass wakes every worker; jobs are taken from one counter.
#include "render/frame_workers.h"

namespace render {

FrameWorkers::FrameWorkers(int32_t threads) {
  for (int32_t i = 1; i < threads; ++i) workers_.emplace_back([this] { WorkerMain(); });
}

FrameWorkers::~FrameWorkers() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    closing_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void FrameWorkers::TakeJobs() {
  for (int32_t job = nextJob_.fetch_add(1); job < jobs_; job = nextJob_.fetch_add(1)) function_(context_, job);
}

void FrameWorkers::RunJobs(int32_t jobs, JobFunction function, void* context) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    function_ = function;
    context_ = context;
    jobs_ = jobs;
    nextJob_.store(0);
    workersInPass_ = static_cast<int32_t>(workers_.size());
    ++pass_;
  }
  wake_.notify_all();
  TakeJobs();
  std::unique_lock<std::mutex> guard(lock_);
  finished_.wait(guard, [this] { return workersInPass_ == 0; });
}

void FrameWorkers::WorkerMain() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> guard(lock_);
  while (true) {
    wake_.wait(guard, [&] { return closing_ || pass_ != seen; });
    if (closing_) return;
    seen = pass_;
    guard.unlock();
    TakeJobs();
    guard.lock();
    if (--workersInPass_ == 0) finished_.notify_one();
  }
}

}  // namespace render
