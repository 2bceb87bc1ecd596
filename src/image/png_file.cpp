// png_file.cpp -- a whole picture through the row writer.
#include "image/png_file.h"

#include "image/png_rows.h"

namespace image {

// Streams the picture through PngRowWriter row by row; a short fwrite makes the sink return false,
// which stops the writer.
bool WritePng(std::FILE* file, const std::vector<uint8_t>& rgb, int32_t width, int32_t height) {
  PngRowWriter writer(
      [file](const uint8_t* bytes, std::size_t count) { return std::fwrite(bytes, 1, count, file) == count; }, width,
      height, PngPixels::kRgb8);
  if (!writer.Start()) return false;
  for (int32_t r = 0; r < height; ++r) {
    // Widened first, so the offset is not computed in int32_t.
    if (!writer.WriteRow(rgb.data() + static_cast<std::size_t>(r) * width * 3)) return false;
  }
  return writer.Finish();
}

}  // namespace image
