// tga_writer.cpp -- the 18-byte header and the pixel rows, in one buffered stream.
#include "tga_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace generator {

// Writes a whole image in one go: the header, then the pixels exactly as they lie in memory.
// `fail` reads errno, so it has to follow the failed call directly. Early returns leave the
// closing to `file`.
bool WriteTga(const std::filesystem::path& path, int32_t width, int32_t height, bool colour,
              const uint8_t* pixels, std::string& error) {
  const auto fail = [&](const char* what) {
    error = "cannot " + std::string(what) + " " + path.string() + " (" + std::strerror(errno) + ")";
    return false;
  };
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
  if (!file) return fail("create");

  // Sides are stored low byte first: 2048 becomes 0x00, 0x08. The final 0 puts the origin at the
  // bottom left.
  const uint8_t header[18] = {0, 0, static_cast<uint8_t>(colour ? 2 : 3), 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              static_cast<uint8_t>(width & 0xFF), static_cast<uint8_t>(width >> 8),
                              static_cast<uint8_t>(height & 0xFF), static_cast<uint8_t>(height >> 8),
                              static_cast<uint8_t>(colour ? 24 : 8), 0};
  // Widened before multiplying, as 65280 x 65280 x 3 exceeds 32 bits.
  const std::size_t bytes = static_cast<std::size_t>(width) * height * (colour ? 3 : 1);
  if (std::fwrite(header, 1, sizeof header, file.get()) != sizeof header ||
      std::fwrite(pixels, 1, bytes, file.get()) != bytes) {
    return fail("write");
  }
  // Buffered bytes may fail only here; release() prevents a second close.
  if (std::fclose(file.release()) != 0) return fail("finish writing");
  return true;
}

}  // namespace generator
