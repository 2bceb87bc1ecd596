// page_handoff.h -- pages passed from the thread that draws them to the thread that writes them,
// one at a time, so that frame n + 1 is drawn while frame n is written.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace snapshot {

class PageHandoff {
 public:
  // Drawing thread: waits until the writer has let go of the page handed over last, so that it
  // may be drawn into again. False once the writer has given up.
  bool WaitUntilFree();
  // Drawing thread, after WaitUntilFree: hands over a page, which stays as it is until released.
  void Give(const uint32_t* page);
  // Drawing thread: no more pages come.
  void Close();

  // Writer thread: the next page, once there is one; null when the handoff is closed.
  const uint32_t* Take();
  // Writer thread: done with the page taken; the drawing thread may draw into it again.
  void Release();
  // Writer thread: it takes no more pages.
  void GiveUp();

 private:
  // Makes `change` under the lock, then wakes whoever waits.
  template <typename Change>
  void Tell(Change change);

  std::mutex lock_;
  std::condition_variable changed_;
  const uint32_t* given_ = nullptr;  // handed over and not yet taken
  bool held_ = false;                // taken and not yet released
  bool closed_ = false;
  bool givenUp_ = false;
};

}  // namespace snapshot
