// page_handoff.cpp -- one page in flight at a time, under one lock and one condition.
#include "tools/snapshot/page_handoff.h"

namespace snapshot {

bool PageHandoff::WaitUntilFree() {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return givenUp_ || (given_ == nullptr && !held_); });
  return !givenUp_;
}

void PageHandoff::Give(const uint32_t* page) {
  {
    std::lock_guard guard(lock_);
    given_ = page;
  }
  changed_.notify_all();
}

void PageHandoff::Close() {
  {
    std::lock_guard guard(lock_);
    closed_ = true;
  }
  changed_.notify_all();
}

const uint32_t* PageHandoff::Take() {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return given_ != nullptr || closed_; });
  const uint32_t* page = given_;
  given_ = nullptr;
  held_ = page != nullptr;
  return page;
}

void PageHandoff::Release() {
  {
    std::lock_guard guard(lock_);
    held_ = false;
  }
  changed_.notify_all();
}

void PageHandoff::GiveUp() {
  {
    std::lock_guard guard(lock_);
    givenUp_ = true;
    held_ = false;
  }
  changed_.notify_all();
}

}  // namespace snapshot
