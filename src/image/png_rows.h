// png_rows.h -- a PNG written row by row, so that a picture larger than memory can be written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace image {

enum class PngPixels {
  kRgb8,    // three bytes per pixel, red green blue
  kGrey16,  // one 16-bit value per pixel, in the machine's byte order
};

class PngRowWriter {
 public:
  // Takes the file's bytes as they are made; false stops the writer.
  using Sink = std::function<bool(const uint8_t* bytes, std::size_t count)>;

  // `fast` trades a somewhat larger file for much quicker compression, for very large pictures.
  PngRowWriter(Sink sink, int32_t width, int32_t height, PngPixels pixels, bool fast = false);
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;
  ~PngRowWriter();

  // Each returns false once anything has failed (the sink, or the PNG library); the bytes given
  // to the sink are then an incomplete file.
  bool Start();                    // the header
  bool WriteRow(const void* row);  // the next row down, top row first
  bool Finish();                   // after the last row

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace image
