// load_workers_test.cpp -- RunPieces does every piece once, and stops handing out after a refusal.
#include "terrain/load_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace terrain {
namespace {

TEST(RunPieces, DoesEveryPieceExactlyOnce) {
  for (int64_t count : {int64_t{0}, int64_t{1}, int64_t{3}, int64_t{1000}}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> done(static_cast<std::size_t>(count));
    EXPECT_TRUE(RunPieces(count, [&](int64_t piece) {
      done[static_cast<std::size_t>(piece)].fetch_add(1);
      return true;
    }));
    for (const auto& times : done) EXPECT_EQ(times.load(), 1);
  }
}

// A stop request works as here: once it is set, every piece refuses, and a thread whose piece
// refused takes no other, so at most one refusal per thread follows it.
TEST(RunPieces, AThreadWhosePieceRefusedTakesNoOther) {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> refusals{0};
  EXPECT_FALSE(RunPieces(100000, [&](int64_t piece) {
    if (piece == 40) stop = true;
    if (!stop) return true;
    refusals.fetch_add(1);
    return false;
  }));
  EXPECT_GE(refusals.load(), 1);
  EXPECT_LE(refusals.load(), kMaxLoadWorkers);
}

}  // namespace
}  // namespace terrain
