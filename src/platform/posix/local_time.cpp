// local_time.cpp -- localtime_r: std::localtime shares one result between threads.
#include "platform/local_time.h"

namespace platform {

std::tm LocalTime(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace platform
