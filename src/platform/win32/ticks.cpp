// ticks.cpp -- the tick count and sleep of Windows itself.
#include "platform/ticks.h"

#include "platform/win32/windows_api.h"

namespace platform {

uint32_t TickCount() {
  return GetTickCount();
}

void SleepMs(uint32_t milliseconds) {
  Sleep(milliseconds);
}

}  // namespace platform
