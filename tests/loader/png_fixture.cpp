// png_fixture.cpp -- PNG pictures written through libpng into memory, and chunk surgery.
#include "png_fixture.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace loader_test {

namespace {

// Builds PNG files in memory for the tests. Both EncodePng overloads and EncodeBlankPng prepare
// rows with the top row first and hand them to Write, where libpng sends its output through
// AppendBytes into one vector. BareHeaderPng lays out its bytes by hand instead. ChunkData walks
// finished bytes to a chunk, and FixChunkCrc uses it to renew a checksum, which has to happen
// after the last edit of that chunk's type or data.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Passed explicitly because libpng replaces a null flush function with its default, which takes
// the io pointer for a FILE*; here it points to a vector.
void NoFlush(png_structp) {}

// Writes rows given top row first, each of the row bytes the colour type and depth ask for.
std::vector<uint8_t> Write(int32_t width, int32_t height, int colourType, int bitDepth, const PngLayout& layout,
                           const std::vector<std::vector<uint8_t>>& topFirstRows) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point with a nonzero result; the structs are
  // freed and the failure goes on as an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the test picture");
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  if (layout.bestCompression) png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // libpng refuses a palette picture without a palette. One entry is enough because
  // EncodeBlankPng, the caller that can ask for this type, sends only index 0.
  png_color black{0, 0, 0};
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, &black, 1);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  // Only pointers are gathered, so topFirstRows must outlive the write. An interlaced picture
  // needs all of them at once, as png_write_image goes over the rows once per Adam7 pass.
  for (const auto& row : topFirstRows) rows.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

uint32_t Big32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

void PutBig32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

// The largest result, 255 * 32 = 8160, fits in 16 bits, and a right shift by 5 gives back the
// 8-bit height exactly.
FinePicture TimesThirtyTwo(const Picture& picture) {
  FinePicture fine{picture.width, picture.height, {}};
  for (uint8_t h : picture.pixels) fine.heights.push_back(static_cast<uint16_t>(h * 32));
  return fine;
}

FinePicture FineHeightPicture(int32_t width, int32_t height) {
  FinePicture fine{width, height, {}};
  for (int32_t y = 0; y < height; ++y) {
    // The cast keeps the sum modulo 65536: at (511, 255), 66941 + 249135 + 16288 = 332364 is
    // stored as 4684.
    for (int32_t x = 0; x < width; ++x) fine.heights.push_back(static_cast<uint16_t>(x * 131 + y * 977 + (x * y >> 3)));
  }
  return fine;
}

std::vector<uint8_t> EncodePng(const Picture& picture, const PngLayout& layout) {
  std::vector<std::vector<uint8_t>> rows;
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    // Each row is a copy, so the channel swap below leaves the caller's picture as it was.
    std::vector<uint8_t> row(picture.At(0, y), picture.At(0, y) + static_cast<std::size_t>(picture.width) * picture.bytesPerPixel);
    if (picture.bytesPerPixel == 3) {
      for (int32_t x = 0; x < picture.width; ++x) std::swap(row[3 * x], row[3 * x + 2]);  // PNG stores red first
    }
    rows.push_back(std::move(row));
  }
  return Write(picture.width, picture.height, picture.bytesPerPixel == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY, 8,
               layout, rows);
}

std::vector<uint8_t> EncodePng(const FinePicture& picture, const PngLayout& layout) {
  std::vector<std::vector<uint8_t>> rows;
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row;
    for (int32_t x = 0; x < picture.width; ++x) {
      row.push_back(static_cast<uint8_t>(picture.At(x, y) >> 8));  // PNG stores the high byte first
      row.push_back(static_cast<uint8_t>(picture.At(x, y)));
    }
    rows.push_back(std::move(row));
  }
  return Write(picture.width, picture.height, PNG_COLOR_TYPE_GRAY, 16, layout, rows);
}

std::vector<uint8_t> EncodeBlankPng(int32_t width, int32_t height, int colourType, int bitDepth, const PngLayout& layout) {
  const int channels = colourType == PNG_COLOR_TYPE_RGB ? 3 : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                       : colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 1;
  // Rounded up because a PNG row fills whole bytes: 9 one-bit pixels take (9 + 7) / 8 = 2.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * channels * bitDepth + 7) / 8;
  return Write(width, height, colourType, bitDepth, layout,
               std::vector<std::vector<uint8_t>>(static_cast<std::size_t>(height), std::vector<uint8_t>(rowBytes, 0)));
}

std::size_t ChunkData(const std::vector<uint8_t>& png, const char* type) {
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const uint32_t length = Big32(png.data() + at);
    if (std::memcmp(png.data() + at + 4, type, 4) == 0) return at + 8;
    // Length, type and checksum take 4 bytes each around the data: from IHDR at 8 with 13 data
    // bytes the next chunk is at 33.
    at += 12 + length;
  }
  throw std::runtime_error(std::string("no ") + type + " chunk");
}

std::vector<uint8_t> BareHeaderPng(uint32_t width, uint32_t height, int bitDepth) {
  const uint8_t start[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  std::vector<uint8_t> png(16 + 13 + 4, 0);
  std::copy(start, start + 16, png.begin());
  PutBig32(png.data() + 16, width);
  PutBig32(png.data() + 20, height);
  // Offsets 25 to 28 keep the zeros the vector was filled with.
  png[24] = static_cast<uint8_t>(bitDepth);  // colour type 0, compression 0, filter 0, no interlace
  FixChunkCrc(png, "IHDR");
  return png;
}

void FixChunkCrc(std::vector<uint8_t>& png, const char* type) {
  const std::size_t data = ChunkData(png, type);
  const uint32_t length = Big32(png.data() + data - 8);
  // The checksum covers type and data but not the length field: for IHDR, 17 bytes from offset 12,
  // stored at 29.
  const uLong crc = crc32(0, png.data() + data - 4, static_cast<uInt>(length + 4));
  PutBig32(png.data() + data + length, static_cast<uint32_t>(crc));
}

}  // namespace loader_test
