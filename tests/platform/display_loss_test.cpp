// display_loss_test.cpp -- the end after a lost display: one line, then the other threads stopped,
// or at once from any other thread; never the exit handlers of a dead connection.
#include "platform/display_loss.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

void SayStopped() { std::fputs("threads stopped\n", stderr); }
void SayExitHandlerRan() { std::fputs("exit handler ran\n", stderr); }

TEST(DisplayLossDeathTest, TheUserInterfaceThreadStopsTheOthersFirst) {
  EXPECT_EXIT(
      {
        std::atexit(SayExitHandlerRan);
        platform::SetDisplayLossHandler(SayStopped);
        platform::EndAfterDisplayLoss(":7", true);
      },
      ::testing::ExitedWithCode(1),
      "^The display :7 was lost\nthreads stopped\n$");
}

TEST(DisplayLossDeathTest, AnyOtherThreadEndsAtOnceAfterTheLine) {
  EXPECT_EXIT(
      {
        std::atexit(SayExitHandlerRan);
        platform::SetDisplayLossHandler(SayStopped);
        platform::EndAfterDisplayLoss(":7", false);
      },
      ::testing::ExitedWithCode(1), "^The display :7 was lost\n$");
}

}  // namespace
