// memory_display.h -- a Display whose two pages live in memory, for drawing without a window.
#pragma once

#include <cstdint>
#include <memory>

#include "display/display.h"

namespace snapshot {

constexpr int32_t kPageWidth = 640;
constexpr int32_t kPageHeight = 480;

// As a freshly created window leaves it: alive, page0 black, page1 white, showPage0 clear.
class MemoryDisplay {
 public:
  MemoryDisplay();
  MemoryDisplay(const MemoryDisplay&) = delete;
  MemoryDisplay& operator=(const MemoryDisplay&) = delete;

  display::Display& Get() { return display_; }

  // The page the last true RenderFrame wrote, once showPage0 has been toggled after it.
  const uint32_t* PageOnScreen() const { return display_.showPage0 ? display_.page0 : display_.page1; }

 private:
  std::unique_ptr<uint32_t[]> pages_;  // page0 then page1, as one bitmap holds them
  display::Display display_;
};

}  // namespace snapshot
