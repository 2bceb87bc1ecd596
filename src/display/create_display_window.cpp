// create_display_window.cpp -- opens the display window and shows its first, white page.
#include <string>

#include "display/display.h"
#include "display/display_wnd_proc.h"
#include "platform/window.h"

namespace display {

bool Display::CreateDisplayWindow(const char* className, int32_t width, int32_t height) {
  this->width = width;
  this->height = height;
  // The window procedure takes the lock again on this thread while the window is created.
  std::lock_guard guard(lock);
  std::string error;
  window = platform::CreateWindow(className, "Visualization", width, height, DisplayWndProc, error);
  if (window == nullptr) {
    const std::string text = "The window cannot be opened: " + error;
    platform::ShowMessageBox(className, text.c_str());
    return false;
  }
  platform::ShowWindow(window);
  alive = true;
  return true;
}

}  // namespace display
