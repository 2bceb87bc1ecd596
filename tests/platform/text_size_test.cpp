// text_size_test.cpp -- text over the picture keeps its classic size up to the classic page and
// grows with the page's height above it.
#include "platform/text_size.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSizeForPage, GrowsInProportionAboveTheClassicPageOnly) {
  const struct {
    int32_t classicSize;
    int32_t pageHeight;
    int32_t expected;
  } sizes[] = {
      {12, 480, 12},  {16, 480, 16},                 // the classic page: as it always was
      {12, 240, 12},  {16, 64, 16},                  // never smaller
      {12, 960, 24},  {16, 1080, 36},  {16, 700, 23},  // 23.3
      {12, 500, 13},  {12, 499, 12},                 // 12.5 rounds up, 12.475 down
      {16, 7680, 256},
  };
  for (const auto& size : sizes) {
    EXPECT_EQ(platform::TextSizeForPage(size.classicSize, size.pageHeight), size.expected)
        << size.classicSize << " at " << size.pageHeight;
  }
}

}  // namespace
