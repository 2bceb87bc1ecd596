// byte_count.cpp -- sizes written for people.
#include <cstdio>

#include "platform/mapped_file.h"

namespace platform {

// Formats in binary units, GB from 2^30 up and MB below: 1610612736 gives "1.50 GB", 524288 gives
// "0.5 MB".
std::string ByteCount(uint64_t bytes) {
  char text[32];
  if (bytes >= (uint64_t{1} << 30)) {
    std::snprintf(text, sizeof text, "%.2f GB", static_cast<double>(bytes) / (1 << 30));
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  }
  return text;
}

}  // namespace platform
