// window_messages_test.cpp -- keys, activation and destruction as the window procedure handles them.
#include <gtest/gtest.h>

#include <mutex>

#include "display_fixture.h"
#include "input/camera_action.h"
#include "platform/headless.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"

namespace display_test {
namespace {

// Sends key, activation and close messages to the window and checks what reaches the listener,
// what becomes of the display's pages and which exit code ends the message loop. Destroying the
// window clears the alive flag, the bitmap and both page pointers and leaves a quit message, which
// the tests drain to read its code. That code starts at -1 so that a 0 must have come from the
// message.
TEST_F(DisplayTest, EscapeDestroysTheWindowBeforeAListenerIsSetAndQuitsWithZero) {
  ASSERT_EQ(d.listener, nullptr);
  EXPECT_EQ(Send(platform::kWmKeyDown, platform::kVkEscape), 0);

  EXPECT_TRUE(platform::IsDestroyed(d.window));
  std::lock_guard guard(d.lock);
  EXPECT_FALSE(d.alive);
  EXPECT_EQ(d.bitmap, nullptr);
  EXPECT_EQ(d.page0, nullptr);
  EXPECT_EQ(d.page1, nullptr);
  int exitCode = -1;
  ASSERT_TRUE(DrainUntilQuit(exitCode));
  EXPECT_EQ(exitCode, 0);
}

TEST_F(DisplayTest, EscapeWinsOverAListenerAndItsReleaseDoesNothing) {
  RecordingListener listener;
  d.listener = &listener;
  // The release has to be tried first, since the press that follows destroys the window.
  Send(platform::kWmKeyUp, platform::kVkEscape);
  EXPECT_FALSE(platform::IsDestroyed(d.window));
  Send(platform::kWmKeyDown, platform::kVkEscape);
  EXPECT_TRUE(platform::IsDestroyed(d.window));
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(DisplayTest, BoundKeysReachTheListenerAndUnboundKeysCauseNoCall) {
  struct Case {
    uint32_t key;
    std::vector<Call> expected;  // after a press and a release
  };
  const Case cases[] = {
      {platform::kVkUp, {{input::MoveForward, true}, {input::MoveForward, false}}},
      {platform::kVkDown, {{input::MoveBackward, true}, {input::MoveBackward, false}}},
      {platform::kVkLeft, {{input::TurnLeft, true}, {input::TurnLeft, false}}},
      {platform::kVkRight, {{input::TurnRight, true}, {input::TurnRight, false}}},
      {platform::kVkPrior, {{input::RaiseHorizon, true}, {input::RaiseHorizon, false}}},
      {platform::kVkNext, {{input::LowerHorizon, true}, {input::LowerHorizon, false}}},
      {platform::kVkHome, {}},
      {'A', {}},
      {platform::kVkUnknown, {}},
  };
  for (const Case& c : cases) {
    // A new listener for each key keeps the calls of one case out of the next.
    RecordingListener listener;
    d.listener = &listener;
    EXPECT_EQ(Send(platform::kWmKeyDown, c.key), 0);
    EXPECT_EQ(Send(platform::kWmKeyUp, c.key), 0);
    // Unbound keys still return 0 above; they differ only in leaving this list empty.
    EXPECT_EQ(listener.calls, c.expected) << "key 0x" << std::hex << c.key;
  }
}

TEST_F(DisplayTest, KeysAndActivationWithoutAListenerAreDropped) {
  EXPECT_EQ(Send(platform::kWmKeyDown, platform::kVkUp), 0);
  // With no listener the message still counts as handled, and only Escape among the keys tried
  // here ends the window.
  EXPECT_EQ(Send(platform::kWmActivate, platform::kWaActive), 0);
  EXPECT_FALSE(platform::IsDestroyed(d.window));
}

TEST_F(DisplayTest, ActivationReleasesAllKeysWhetherGainedOrLost) {
  RecordingListener listener;
  d.listener = &listener;
  for (uintptr_t state : {platform::kWaActive, uintptr_t{2} /* by a click */, platform::kWaInactive}) {
    EXPECT_EQ(Send(platform::kWmActivate, state), 0);
  }
  // One call with -1 and false per message stands for the release of all keys. Without it, a key
  // let go while another window has the keyboard would still count as held.
  EXPECT_EQ(listener.calls, (std::vector<Call>{{-1, false}, {-1, false}, {-1, false}}));
}

TEST_F(DisplayTest, AfterDestroyTheFlipAndLaterTextsTouchNoPage) {
  platform::DestroyWindow(d.window);
  {
    std::lock_guard guard(d.lock);
    EXPECT_FALSE(d.alive);  // what every page writer tests under the lock before it writes
  }
  d.Flip();
  // The flag keeps its value because the flip does nothing once the window is gone; on a live
  // display it would change which page is shown.
  EXPECT_FALSE(d.showPage0);
  d.SetStatusText("late");  // stored; its repaint request finds no window
  EXPECT_EQ(d.statusText, "late");
  int exitCode = -1;
  // The quit message comes from the destruction at the top and is still found after the flip and
  // the late text.
  ASSERT_TRUE(DrainUntilQuit(exitCode));
  EXPECT_EQ(exitCode, 0);
}

TEST_F(DisplayTest, TheCloseRequestDestroysTheWindow) {
  // Posting only queues the request, so the window is destroyed while the loop drains, and the
  // quit message follows from that.
  platform::PostMessage(d.window, platform::kWmClose, 0, 0);
  int exitCode = -1;
  ASSERT_TRUE(DrainUntilQuit(exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(platform::IsDestroyed(d.window));
}

}  // namespace
}  // namespace display_test
