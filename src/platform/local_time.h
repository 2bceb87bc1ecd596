// local_time.h -- a moment as the user's clock shows it.
#pragma once

#include <ctime>

namespace platform {

// `now` in the local time zone, through the system's thread-safe call. Any thread.
std::tm LocalTime(std::time_t now);

}  // namespace platform
