// ordered_work.h -- pieces of work made on several threads and taken in their order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace importer {

// Makes pieces 0 .. count - 1 with make(i, thread, piece, error) on `threads` threads and hands
// them to take(piece, error) one at a time, in order, on the calling thread. At most `ahead`
// pieces wait to be taken, so memory stays bounded however many there are. The first false (from
// either) stops the work and is the result, with its `error`.
template <typename Piece>
bool MakeInOrder(int32_t count, int32_t threads, int32_t ahead,
                 const std::function<bool(int32_t i, int32_t thread, Piece& piece, std::string& error)>& make,
                 const std::function<bool(Piece& piece, std::string& error)>& take, std::string& error) {
  std::mutex lock;
  std::condition_variable changed;
  std::map<int32_t, Piece> made;
  int32_t next = 0;   // the next piece to start
  int32_t taken = 0;  // the pieces taken so far
  bool failed = false;
  std::string failure;
  const auto fail = [&](std::string why) {
    if (!failed) failure = std::move(why);
    failed = true;
    changed.notify_all();
  };
  const auto work = [&](int32_t thread) {
    std::unique_lock<std::mutex> held(lock);
    while (true) {
      changed.wait(held, [&] { return failed || next >= count || next < taken + ahead; });
      if (failed || next >= count) return;
      const int32_t i = next++;
      held.unlock();
      Piece piece;
      std::string why;
      const bool ok = make(i, thread, piece, why);
      held.lock();
      if (!ok) return fail(std::move(why));
      made.emplace(i, std::move(piece));
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (int32_t t = 0; t < threads; ++t) pool.emplace_back(work, t);
  {
    std::unique_lock<std::mutex> held(lock);
    while (taken < count && !failed) {
      changed.wait(held, [&] { return failed || made.count(taken) > 0; });
      if (failed) break;
      Piece piece = std::move(made.at(taken));
      made.erase(taken);
      held.unlock();
      std::string why;
      const bool ok = take(piece, why);
      held.lock();
      if (!ok) {
        fail(std::move(why));
        break;
      }
      ++taken;
      changed.notify_all();
    }
  }
  for (std::thread& t : pool) t.join();
  if (failed) error = failure;
  return !failed;
}

}  // namespace importer
