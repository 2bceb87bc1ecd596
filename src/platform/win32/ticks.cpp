// ticks.cpp -- the tick count from the performance counter and sleep of Windows itself. GetTickCount
// moves in steps of the system's timer tick (15.6 ms unless raised), so held keys would move the
// camera in steps; the performance counter moves every millisecond whatever the timer does.
#include "platform/ticks.h"

#include "platform/win32/windows_api.h"

namespace platform {

uint32_t TickCount() {
  static const int64_t perSecond = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);  // fixed at boot, never 0 since Windows XP
    return static_cast<int64_t>(frequency.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Whole seconds and the rest apart, so that the product cannot overflow.
  const int64_t milliseconds = now.QuadPart / perSecond * 1000 + now.QuadPart % perSecond * 1000 / perSecond;
  return static_cast<uint32_t>(milliseconds);
}

void SleepMs(uint32_t milliseconds) {
  Sleep(milliseconds);  // as fine as the timer resolution that WinMain raised to 1 ms
}

}  // namespace platform
