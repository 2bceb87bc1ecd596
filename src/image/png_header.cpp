// png_header.cpp -- what a PNG header means for a reader, whichever decoder the build has.
#include "image/png_reader.h"

#include <algorithm>

namespace image {

namespace {

// Judges a PNG by its first 33 bytes, without a decoder: ParsePngHeader checks them and fills a
// PngHeader, from which PngSmallestFileBytes derives a lower bound on the file's size.
uint32_t Big32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

bool ParsePngHeader(const uint8_t* bytes, std::size_t count, PngHeader& header, std::string& problem) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static const uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Tested before the full length, so that a short file of another kind is not called a PNG cut
  // short.
  if (count < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes)) {
    problem = "not a PNG file";
    return false;
  }
  if (count < kPngHeaderBytes) {
    problem = "cut short";
    return false;
  }
  if (!std::equal(kHeaderChunk, kHeaderChunk + 8, bytes + 8)) {
    problem = "damaged (no header chunk first)";
    return false;
  }
  // The chunk's data starts at 16, after the signature and the chunk's length and type.
  header.width = Big32(bytes + 16);
  header.height = Big32(bytes + 20);
  header.bitDepth = bytes[24];
  header.colourType = bytes[25];
  header.interlaced = bytes[28] != 0;
  return true;
}

std::string PngColourTypeName(int32_t colourType) {
  switch (colourType) {
    case kPngGrey: return "greyscale";
    case kPngRgb: return "RGB";
    case 3: return "palette";
    case 4: return "greyscale with alpha";
    case 6: return "RGBA";
    default: return std::to_string(colourType);
  }
}

uint64_t PngSmallestFileBytes(const PngHeader& header) {
  constexpr uint64_t kMostBytesPerDeflatedByte = 1032;
  // Signature 8, the header chunk 25, one image data chunk 12 with the stream's own 6, the end 12.
  constexpr uint64_t kLeastChunkBytes = 8 + 25 + 12 + 6 + 12;
  // Greyscale, palette and unknown numbers count as one channel, which keeps the bound low.
  int32_t channels = 1;
  switch (header.colourType) {
    case kPngRgb: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: break;
  }
  const uint64_t rowBits = uint64_t{header.width} * static_cast<uint64_t>(channels * header.bitDepth);
  // Rows are padded to whole bytes. At 1000 x 1000, 8-bit RGB, a row takes 3001 bytes, so the
  // result is 63 + 3001000 / 1032 = 2970.
  const uint64_t filteredRows = uint64_t{header.height} * (1 + (rowBits + 7) / 8);  // a filter byte a row
  return kLeastChunkBytes + filteredRows / kMostBytesPerDeflatedByte;
}

}  // namespace image
