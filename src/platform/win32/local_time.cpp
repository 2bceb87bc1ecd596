// local_time.cpp -- localtime_s, the C runtime's thread-safe form.
#include "platform/local_time.h"

namespace platform {

std::tm LocalTime(std::time_t now) {
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}

}  // namespace platform
