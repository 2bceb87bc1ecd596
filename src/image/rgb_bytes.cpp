// rgb_bytes.cpp -- the byte order of picture files from the word order of pages and screens.
#include "image/rgb_bytes.h"

namespace image {

std::vector<uint8_t> RgbBytes(const uint32_t* topRow, int32_t width, int32_t height, ptrdiff_t rowStep) {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  uint8_t* out = rgb.data();
  for (int32_t row = 0; row < height; ++row) {
    const uint32_t* in = topRow + row * rowStep;
    for (int32_t c = 0; c < width; ++c) {
      *out++ = static_cast<uint8_t>(in[c] >> 16);
      *out++ = static_cast<uint8_t>(in[c] >> 8);
      *out++ = static_cast<uint8_t>(in[c]);
    }
  }
  return rgb;
}

}  // namespace image
