// paint_test.cpp -- what a paint puts on screen: the right page, the right rows, the status text.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>

#include "display_fixture.h"
#include "platform/bitmap.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace display_test {
namespace {

// Writes known words into the two pages, asks for a paint of a chosen rectangle, lets the message
// loop deliver it and compares the screen's pixels with the words expected there. The pages are
// stored bottom row first while the screen is read top row first, so a screen row y matches page
// row 479 - y.
constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

uint32_t ScreenAt(const display::Display& d, int32_t x, int32_t y) {
  return platform::ScreenPixels(d.window)[static_cast<size_t>(y) * kWidth + x];
}

// A word that tells page, row and column apart, with red and blue at their extremes somewhere.
uint32_t Marker(int32_t page, int32_t row, int32_t column) {
  // Ten bits each for row and column are enough, as both stay below 1024, so no field runs into
  // the next: page 1, row 9, column 600 gives 0x00102658.
  return static_cast<uint32_t>(page << 20 | row << 10 | column);
}

void FillPages(display::Display& d) {
  std::lock_guard guard(d.lock);
  for (int32_t row = 0; row < kHeight; ++row) {
    for (int32_t column = 0; column < kWidth; ++column) {
      d.page0[row * kWidth + column] = Marker(0, row, column);
      d.page1[row * kWidth + column] = Marker(1, row, column);
    }
  }
}

// The next message must be the paint, so nothing else may be waiting in the queue. A failed ASSERT
// here leaves only this helper; the calling test runs on.
void PaintRect(display::Display& d, platform::Rect rect) {
  platform::InvalidateRect(d.window, &rect);
  platform::Message message;
  ASSERT_TRUE(platform::GetMessage(message));
  ASSERT_EQ(message.message, platform::kWmPaint);
  platform::DispatchMessage(message);
}

TEST_F(DisplayTest, CreationMakesABlackPage0AndAWhitePage1AndPaintsTheWhiteOne) {
  std::lock_guard guard(d.lock);
  EXPECT_TRUE(d.alive);
  ASSERT_NE(d.page0, nullptr);
  // Page1 follows page0 directly in one block of bits, 307200 words further on.
  EXPECT_EQ(d.page1, d.page0 + kWidth * kHeight);
  EXPECT_EQ(d.bitmap->bits, d.page0);
  // The step is no divisor of the width, so the samples move across the columns instead of testing
  // the same one in each row.
  for (int32_t i = 0; i < kWidth * kHeight; i += 997) {
    EXPECT_EQ(d.page0[i], 0x00000000u);
    EXPECT_EQ(d.page1[i], 0xFFFFFFFFu);
  }
  EXPECT_EQ(ScreenAt(d, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ScreenAt(d, kWidth - 1, kHeight - 1), 0xFFFFFFFFu);
  EXPECT_TRUE(platform::DrawnText(d.window).empty());
}

TEST_F(DisplayTest, PaintOfPage0CopiesOnlyTheUpdateRectFromTheRightRows) {
  FillPages(d);
  d.showPage0 = true;
  PaintRect(d, platform::Rect{0, 0, 100, 50});
  // Screen row y shows bitmap row 480 + y from the top, that is page0 row 479 - y.
  for (int32_t y = 0; y < 50; ++y) {
    for (int32_t x = 0; x < 100; x += 33) {
      ASSERT_EQ(ScreenAt(d, x, y), Marker(0, 479 - y, x)) << x << "," << y;
    }
  }
  // Right and bottom are exclusive: column 100 and row 50 are the first ones the paint must leave
  // alone.
  EXPECT_EQ(ScreenAt(d, 100, 0), 0xFFFFFFFFu);  // outside the rectangle: the first paint's white
  EXPECT_EQ(ScreenAt(d, 0, 50), 0xFFFFFFFFu);
}

TEST_F(DisplayTest, PaintOfPage1ShowsItsTopRowAtTheTop) {
  FillPages(d);
  PaintRect(d, platform::Rect{600, 470, 640, 480});
  // 479 - 470 = 9, and the last screen row shows page row 0.
  EXPECT_EQ(ScreenAt(d, 600, 470), Marker(1, 9, 600));
  EXPECT_EQ(ScreenAt(d, 639, 479), Marker(1, 0, 639));
}

TEST_F(DisplayTest, PageWordsReachTheScreenUnchanged) {
  {
    std::lock_guard guard(d.lock);
    d.page1[479 * kWidth + 0] = 0x00FF0000u;  // top-left: pure red
    d.page1[479 * kWidth + 1] = 0x000000FFu;  // pure blue
  }
  PaintRect(d, platform::Rect{0, 0, 2, 1});
  // Red and blue swapped on the way would turn each of these words into the other.
  EXPECT_EQ(ScreenAt(d, 0, 0), 0x00FF0000u);
  EXPECT_EQ(ScreenAt(d, 1, 0), 0x000000FFu);
}

TEST_F(DisplayTest, StatusTextWithTwoLineFeedsIsDrawnAsThreeLinesFromTheTopLeft) {
  // Setting the text requests the repaint by itself, so no rectangle is invalidated here.
  d.SetStatusText("first\nsecond\nthird");
  platform::Message message;
  ASSERT_TRUE(platform::GetMessage(message));
  ASSERT_EQ(message.message, platform::kWmPaint);
  platform::DispatchMessage(message);
  const std::vector<platform::TextLine> expected{{0, 0, "first"},
                                                 {0, platform::kHeadlessLineHeight, "second"},
                                                 {0, 2 * platform::kHeadlessLineHeight, "third"}};
  const auto& drawn = platform::DrawnText(d.window);
  ASSERT_EQ(drawn.size(), 3u);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(drawn[i].x, expected[i].x);
    EXPECT_EQ(drawn[i].y, expected[i].y);
    EXPECT_EQ(drawn[i].text, expected[i].text);
  }
}

}  // namespace
}  // namespace display_test
