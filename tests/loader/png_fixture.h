// png_fixture.h -- PNG map pictures for the loader tests, written with libpng, and ways to break them.
#pragma once

#include <cstdint>
#include <vector>

#include "tga_fixture.h"

namespace loader_test {

// A picture of 16-bit heights in map order: row 0 is the bottom row.
struct FinePicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> heights;

  uint16_t At(int32_t x, int32_t y) const { return heights[static_cast<std::size_t>(y) * width + x]; }
};

// The 8-bit picture's heights times 32: the same terrain as 16-bit heights.
FinePicture TimesThirtyTwo(const Picture& picture);

// Heights that use the whole 16-bit range: fractions and values above 255 * 32 everywhere.
FinePicture FineHeightPicture(int32_t width, int32_t height);

// How a PNG is written beyond its pixels.
struct PngLayout {
  bool interlaced = false;
  bool bestCompression = false;  // zlib's level 9 instead of libpng's default
};

// PNG bytes, top row first as PNG stores them: greyscale from 1-byte pictures, RGB from 3-byte
// (blue, green, red) ones.
std::vector<uint8_t> EncodePng(const Picture& picture, const PngLayout& layout = {});
std::vector<uint8_t> EncodePng(const FinePicture& picture, const PngLayout& layout = {});
// An all-zero picture of any colour type and bit depth PNG has.
std::vector<uint8_t> EncodeBlankPng(int32_t width, int32_t height, int colourType, int bitDepth,
                                    const PngLayout& layout = {});

// The byte offset of the data of the first chunk of `type` ("IHDR", "IDAT", ...) in `png`.
std::size_t ChunkData(const std::vector<uint8_t>& png, const char* type);

// A PNG signature and a header chunk with a correct checksum declaring a greyscale picture of
// this size and depth, and nothing after it.
std::vector<uint8_t> BareHeaderPng(uint32_t width, uint32_t height, int bitDepth);

// Replaces the chunk checksum after the data of the first `type` chunk with the right one.
void FixChunkCrc(std::vector<uint8_t>& png, const char* type);

}  // namespace loader_test
