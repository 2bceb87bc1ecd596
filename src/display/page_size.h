// page_size.h -- the sizes a frame page may have.
#pragma once

#include <cstdint>

namespace display {

// The classic page, which a window shows unless asked for another size.
constexpr int32_t kClassicPageWidth = 640;
constexpr int32_t kClassicPageHeight = 480;

// Each side of a page, whatever size is asked for.
constexpr int32_t kMinPageSide = 64;
constexpr int32_t kMaxPageSide = 7680;

}  // namespace display
