// tga_writer.cpp -- the 18-byte header, then the pixel rows as they are in memory.
#include "generator/tga_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace generator {

namespace {

// write(2) may take less than it is given, or be interrupted.
bool WriteAll(int fd, const uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool WriteTga(int fd, int32_t width, int32_t height, bool colour, const uint8_t* pixels) {
  const uint8_t header[18] = {0, 0, static_cast<uint8_t>(colour ? 2 : 3), 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              static_cast<uint8_t>(width & 0xFF), static_cast<uint8_t>(width >> 8),
                              static_cast<uint8_t>(height & 0xFF), static_cast<uint8_t>(height >> 8),
                              static_cast<uint8_t>(colour ? 24 : 8), 0};
  const std::size_t bytes = static_cast<std::size_t>(width) * height * (colour ? 3 : 1);
  return WriteAll(fd, header, sizeof header) && WriteAll(fd, pixels, bytes);
}

}  // namespace generator
