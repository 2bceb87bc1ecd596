// page_handoff.cpp -- one page in flight at a time, under one lock and one condition.
#include "tools/snapshot/page_handoff.h"

namespace snapshot {

// Moves a page from free to given to held and back, under one lock. Each change made through Tell
// wakes both threads, and their wait conditions decide who goes on.
template <typename Change>
void PageHandoff::Tell(Change change) {
  {
    std::lock_guard guard(lock_);
    change();
  }
  changed_.notify_all();
}

bool PageHandoff::WaitUntilFree() {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return givenUp_ || (given_ == nullptr && !held_); });
  return !givenUp_;
}

void PageHandoff::Give(const uint32_t* page) {
  Tell([&] { given_ = page; });
}

void PageHandoff::Close() {
  Tell([&] { closed_ = true; });
}

const uint32_t* PageHandoff::Take() {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return given_ != nullptr || closed_; });
  // A page given before Close is still returned. Going from given_ to held_ under one lock leaves
  // no moment when WaitUntilFree could think it free.
  const uint32_t* page = given_;
  given_ = nullptr;
  held_ = page != nullptr;
  return page;
}

void PageHandoff::Release() {
  Tell([&] { held_ = false; });
}

void PageHandoff::GiveUp() {
  Tell([&] {
    givenUp_ = true;
    held_ = false;
  });
}

}  // namespace snapshot
