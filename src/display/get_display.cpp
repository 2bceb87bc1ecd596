// get_display.cpp -- the program-wide display record, and its fresh start for tests.
#include <optional>

#include "display/display.h"

namespace display {
namespace {

std::optional<Display>& Instance() {
  static std::optional<Display> display{std::in_place};  // lives until the process ends
  return display;
}

}  // namespace

Display& GetDisplay() { return *Instance(); }

// emplace ends the old record and builds the new one in its storage, so references stay good.
void ResetDisplay() { Instance().emplace(); }

}  // namespace display
