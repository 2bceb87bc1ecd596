// display_loss_test.cpp -- the end after a lost display: one line, then the window, the other
// threads and the exit handlers in that order, or at once from any other thread.
#include "platform/display_loss.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

void SayDestroyed() { std::fputs("window destroyed\n", stderr); }
void SayStopped() { std::fputs("threads stopped\n", stderr); }
void SayExitHandlerRan() { std::fputs("exit handler ran\n", stderr); }

TEST(DisplayLossDeathTest, TheUserInterfaceThreadStopsTheOthersBeforeTheExitHandlers) {
  EXPECT_EXIT(
      {
        std::atexit(SayExitHandlerRan);
        platform::SetDisplayLossHandler(SayStopped);
        platform::EndAfterDisplayLoss(":7", true, SayDestroyed);
      },
      ::testing::ExitedWithCode(1),
      "^The display :7 was lost\nwindow destroyed\nthreads stopped\nexit handler ran\n$");
}

TEST(DisplayLossDeathTest, AnyOtherThreadEndsAtOnceAfterTheLine) {
  EXPECT_EXIT(
      {
        std::atexit(SayExitHandlerRan);
        platform::SetDisplayLossHandler(SayStopped);
        platform::EndAfterDisplayLoss(":7", false, SayDestroyed);
      },
      ::testing::ExitedWithCode(1), "^The display :7 was lost\n$");
}

}  // namespace
