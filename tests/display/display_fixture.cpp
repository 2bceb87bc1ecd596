// display_fixture.cpp -- opening a clean display window for each test.
#include "display_fixture.h"

#include "display/display_wnd_proc.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace display_test {

void DisplayTest::SetUp() {
  display::ResetDisplay();
  ASSERT_TRUE(d.CreateDisplayWindow("Voxel", 640, 480));
}

// The quit of this test's window must not end the next test's first GetMessage.
void DisplayTest::TearDown() {
  if (d.window == nullptr) {
    return;  // it never opened
  }
  if (!platform::IsDestroyed(d.window)) {
    platform::DestroyWindow(d.window);
  }
  int exitCode = 0;
  if (!quitTaken_) {
    EXPECT_TRUE(DrainUntilQuit(exitCode));
  }
}

intptr_t DisplayTest::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return display::DisplayWndProc(d.window, message, wParam, lParam);
}

bool DisplayTest::DrainUntilQuit(int& exitCode) {
  platform::Message message;
  // The headless queue holds nothing but what the test put there, so this cannot block for long:
  // each message taken is one posted or one pending paint.
  for (int i = 0; i < 100; ++i) {
    if (!platform::GetMessage(message)) {
      exitCode = static_cast<int>(message.wParam);
      quitTaken_ = true;
      return true;
    }
    platform::DispatchMessage(message);
  }
  return false;
}

}  // namespace display_test
