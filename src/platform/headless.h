// headless.h -- what the headless window shows, for tests of code that paints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform {

// A headless window draws every line of text this many pixels below the one before.
constexpr int32_t kHeadlessLineHeight = 16;

struct TextLine {
  int32_t x = 0;  // left edge of the line
  int32_t y = 0;  // top edge of the line
  std::string text;
};

// The client area as painted so far: width x height words, top row first. Starts black.
const std::vector<uint32_t>& ScreenPixels(const Window* window);

// The lines of text drawn by the last paint that drew text, in drawing order.
const std::vector<TextLine>& DrawnText(const Window* window);

// True once the window has been destroyed.
bool IsDestroyed(const Window* window);

// True while the window procedure has the pointer captured (CaptureMouse).
bool IsMouseCaptured(const Window* window);

}  // namespace platform
