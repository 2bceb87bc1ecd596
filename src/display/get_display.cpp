// get_display.cpp -- the program-wide display record.
#include "display/display.h"

namespace display {

Display& GetDisplay() {
  static Display display;  // lives until the process ends
  return display;
}

}  // namespace display
