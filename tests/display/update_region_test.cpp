// update_region_test.cpp -- repaint requests from any thread add up to one pending paint.
#include "platform/update_region.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Adds rectangles to a region, from one thread or several, and checks when a request reports that
// a wake is needed and which rectangle a take then hands out. Add returns true only when it turns
// an empty region into a pending one; Take empties it again.
constexpr platform::Rect kClient{0, 0, 640, 480};

bool Same(const platform::Rect& a, const platform::Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(UpdateRegion, ManyRequestsFromManyThreadsWakeOnceAndPaintTheirUnion) {
  platform::UpdateRegion region;
  region.SetBounds(kClient);
  std::vector<std::thread> threads;
  std::atomic<int> wakes{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        // Thread 0 asks for {0, 0, 20, 10} and thread 3 for {30, 15, 50, 25}; the union of all
        // four is {0, 0, 50, 25}.
        const platform::Rect r{10 * t, 5 * t, 10 * t + 20, 5 * t + 10};
        if (region.Add(&r)) {
          ++wakes;
        }
      }
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  // Nothing is taken until the threads have joined, so only the first of the 2000 requests finds
  // the region empty.
  EXPECT_EQ(wakes.load(), 1);
  const auto taken = region.Take();
  ASSERT_TRUE(taken.has_value());
  EXPECT_TRUE(Same(*taken, platform::Rect{0, 0, 50, 25}));
  EXPECT_FALSE(region.Pending());
  EXPECT_TRUE(region.Add(nullptr));  // emptied: the next request wakes again
  EXPECT_TRUE(Same(*region.Take(), kClient));
}

TEST(UpdateRegion, RequestsAreClippedAndIgnoredOnceClosed) {
  platform::UpdateRegion region;
  region.SetBounds(kClient);
  const platform::Rect outside{700, 0, 800, 10};
  // It starts at x 700, right of the client's 640, so clipping leaves nothing to paint and nobody
  // is woken.
  EXPECT_FALSE(region.Add(&outside));
  const platform::Rect straddling{600, 470, 700, 500};
  EXPECT_TRUE(region.Add(&straddling));
  EXPECT_TRUE(Same(*region.Take(), platform::Rect{600, 470, 640, 480}));
  // A window made smaller clips the paint that is pending; one made larger takes larger requests.
  EXPECT_TRUE(region.Add(&straddling));
  region.SetBounds(platform::Rect{0, 0, 620, 475});
  EXPECT_TRUE(Same(*region.Take(), platform::Rect{600, 470, 620, 475}));
  region.SetBounds(platform::Rect{0, 0, 1280, 720});
  EXPECT_TRUE(region.Add(&outside));
  EXPECT_TRUE(Same(*region.Take(), outside));
  region.Close();
  EXPECT_FALSE(region.Add(nullptr));
  EXPECT_FALSE(region.Take().has_value());
}

}  // namespace
