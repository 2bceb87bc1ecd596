// usable_cpus_test.cpp -- a version 1 cgroup's CPU quota, read from its two files as they are.
#include "platform/usable_cpus.h"

#include <gtest/gtest.h>

namespace {

TEST(CfsShare, TakesEachFileWithItsLineFeedAndMinusOneAsNoQuota) {
  const struct {
    const char* quota;
    const char* period;
    double share;  // 0 for none
  } cases[] = {
      {"50000\n", "100000\n", 0.5}, {"250000\n", "100000\n", 2.5}, {"100000", "100000", 1.0},
      {"-1\n", "100000\n", 0.0},    {"\n", "100000\n", 0.0},       {"50000\n", "0\n", 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::CfsShare(c.quota, c.period).value_or(0.0), c.share) << c.quota << " / " << c.period;
  }
}

}  // namespace
