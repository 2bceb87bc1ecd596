// png_reader.h -- a PNG picture decoded from an open file one row at a time, never held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class ReadOnlyFile;
}

namespace image {

// PNG's own numbers for the colour types a map may use.
constexpr int32_t kPngGrey = 0;
constexpr int32_t kPngRgb = 2;

// What a PNG's header chunk declares.
struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t bitDepth = 0;     // bits per channel
  int32_t colourType = 0;   // PNG's number: 0 greyscale, 2 RGB, 3 palette, 4 greyscale and alpha, 6 RGBA
  bool interlaced = false;  // Adam7, whose rows come in seven passes over the whole picture
};

// The signature and the header chunk, which PNG puts first in the file.
constexpr std::size_t kPngHeaderBytes = 33;

// Reads the header from the first kPngHeaderBytes of a file, without checking the chunk's
// checksum (the decoder does). On failure `problem` says why: "not a PNG file", "cut short" or
// "damaged (no header chunk first)".
bool ParsePngHeader(const uint8_t* bytes, std::size_t count, PngHeader& header, std::string& problem);

// "greyscale", "RGB", "palette", "greyscale with alpha", "RGBA", or the number.
std::string PngColourTypeName(int32_t colourType);

// The fewest bytes any PNG file with this header can have. Deflate packs at most 258 bytes into
// two bits, so the image data cannot be smaller than 1/1032 of the filtered rows, and the chunks
// around it take 63 bytes at least. A file shorter than this has lost its pixels, whatever its
// header claims.
uint64_t PngSmallestFileBytes(const PngHeader& header);

class PngRowReader {
 public:
  PngRowReader();
  ~PngRowReader();
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  // Reads `file` up to its first row of pixels; the file must stay open while rows are read, and
  // its header is `header` (ParsePngHeader). On failure `problem` says why: "cut short" or
  // "damaged (<what was found>)".
  bool Open(const platform::ReadOnlyFile& file, const PngHeader& header, std::string& problem);

  // Decodes the next row, the picture's top row first: 8-bit channels as bytes, 16-bit ones as
  // native uint16, RGB as blue, green, red. Not for interlaced pictures. False with `problem` as
  // for Open when the data is damaged or ends early.
  bool ReadRow(void* row, std::string& problem);

  // After the last row: reads the rest of the file, so that a damaged end is found too.
  bool Finish(std::string& problem);

  struct Decoder;  // each build's own: libpng's, or the Windows Imaging Component's

 private:
  std::unique_ptr<Decoder> decoder_;
  bool interlaced_ = false;
};

}  // namespace image
