// display_timing.cpp -- the refresh rate of the monitor the window is on. GDI's paints do not wait
// for the display's refresh, so there is no vsync: the pacing keeps to the rate by the clock.
#include "platform/win32/display_timing.h"

namespace platform {

void ReadDisplayTiming(Window* window) {
  const HMONITOR monitor = MonitorFromWindow(window->handle, MONITOR_DEFAULTTONEAREST);
  if (monitor == window->monitor) {
    return;
  }
  window->monitor = monitor;
  MONITORINFOEXW about{};
  about.cbSize = sizeof about;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  double refresh = 0.0;
  if (GetMonitorInfoW(monitor, &about) && EnumDisplaySettingsW(about.szDevice, ENUM_CURRENT_SETTINGS, &mode)) {
    refresh = mode.dmDisplayFrequency > 1 ? mode.dmDisplayFrequency : 0.0;  // 0 and 1: the hardware's default
  }
  window->refreshHz.store(refresh);
}

DisplayTiming GetDisplayTiming(const Window* window) {
  return DisplayTiming{window->refreshHz.load(), false};
}

}  // namespace platform
