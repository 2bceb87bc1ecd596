// text_size.cpp -- text in proportion to the page's height, never below its classic size.
#include "platform/text_size.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int32_t kClassicPageHeight = 480;

}  // namespace

int32_t TextSizeForPage(int32_t classicSize, int32_t pageHeight) {
  const auto scaled = static_cast<int32_t>(std::lround(static_cast<double>(classicSize) * pageHeight / kClassicPageHeight));
  return std::max(classicSize, scaled);
}

}  // namespace platform
