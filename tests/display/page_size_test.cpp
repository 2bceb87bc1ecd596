// page_size_test.cpp -- the pages' size: fixed or the window's pixels, F9 between them, and the
// pages made anew between frames with the window following.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "display_fixture.h"
#include "platform/headless.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"

namespace display_test {
namespace {

intptr_t Pixels(int32_t width, int32_t height) { return width | (static_cast<intptr_t>(height) << 16); }

TEST_F(DisplayTest, F9SwitchesBetweenTheClassicPageAndTheWindowsPixels) {
  const auto wanted = [&] {
    std::lock_guard guard(d.lock);
    return std::pair{d.WantedWidth(), d.WantedHeight()};
  };
  EXPECT_EQ(wanted(), std::pair(640, 480));  // the window reported its 640 x 480 when it opened
  Send(platform::kWmSize, 0, Pixels(1920, 1080));
  EXPECT_EQ(wanted(), std::pair(640, 480));  // fixed: the window's pixels do not count
  Send(platform::kWmKeyDown, platform::kVkF9);
  EXPECT_EQ(wanted(), std::pair(1920, 1080));
  Send(platform::kWmKeyDown, platform::kVkF9, platform::kKeyWasDown);  // the key held: no switch
  Send(platform::kWmKeyUp, platform::kVkF9);
  EXPECT_EQ(wanted(), std::pair(1920, 1080));
  Send(platform::kWmSize, 0, Pixels(30, 9000));  // the window's size held within the pages' limits
  EXPECT_EQ(wanted(), std::pair(64, 7680));
  Send(platform::kWmKeyDown, platform::kVkF9);
  EXPECT_EQ(wanted(), std::pair(640, 480));

  {
    std::lock_guard guard(d.lock);
    d.fixedWidth = 1280;  // as --resolution 1280x720 starts
    d.fixedHeight = 720;
  }
  Send(platform::kWmKeyDown, platform::kVkF9);
  EXPECT_EQ(wanted(), std::pair(640, 480));  // any other size goes to the classic page first
  Send(platform::kWmKeyDown, platform::kVkF9);
  EXPECT_EQ(wanted(), std::pair(64, 7680));
}

// Between frames the pages take the wanted size, black, with page1 on screen; the window's copy of
// the picture follows at its next message, and a paint shows the new page whole.
TEST_F(DisplayTest, FitPagesMakesPagesOfTheWantedSizeAndTheWindowFollows) {
  Send(platform::kWmSize, 0, Pixels(800, 600));
  Send(platform::kWmKeyDown, platform::kVkF9);
  d.FitPages();
  {
    std::lock_guard guard(d.lock);
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 600);
    EXPECT_EQ(d.PageOnScreen(), d.page1);
    EXPECT_TRUE(std::all_of(d.page0, d.page0 + 2 * 800 * 600, [](uint32_t w) { return w == 0; }));
    std::fill(d.page1, d.page1 + 800 * 600, 0x00123456u);
  }
  const uint32_t* before = d.page0;
  d.FitPages();  // the same size again: the same pages
  EXPECT_EQ(d.page0, before);

  platform::InvalidateRect(d.window, nullptr);
  platform::Message message;
  ASSERT_TRUE(platform::GetMessage(message));  // the new size, then the paint
  platform::DispatchMessage(message);
  const std::vector<uint32_t>& screen = platform::ScreenPixels(d.window);
  ASSERT_EQ(screen.size(), 800u * 600u);
  EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](uint32_t w) { return w == 0x00123456u; }));
}

}  // namespace
}  // namespace display_test
