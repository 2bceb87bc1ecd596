// ticks.h -- the millisecond tick count and the sleep of the render thread.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32. Any thread may call it.
uint32_t TickCount();

// Suspends the calling thread for at least `milliseconds`. Called by the render thread between frames.
void SleepMs(uint32_t milliseconds);

}  // namespace platform
