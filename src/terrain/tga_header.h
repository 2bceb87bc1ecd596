// tga_header.h -- the 18-byte header of a Truevision TGA file and what it says about the pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace terrain {

constexpr std::size_t kTgaHeaderBytes = 18;

// Every 16-bit field is little-endian in the file.
struct TgaHeader {
  uint8_t idLength = 0;
  uint8_t colourMapType = 0;
  uint8_t imageType = 0;
  uint16_t colourMapFirst = 0;
  uint16_t colourMapLength = 0;
  uint8_t colourMapEntryBits = 0;
  uint16_t xOrigin = 0;
  uint16_t yOrigin = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t pixelDepth = 0;
  uint8_t descriptor = 0;
};

TgaHeader ParseTgaHeader(const uint8_t (&bytes)[kTgaHeaderBytes]);

// Where the pixels start: after the header, the image ID and any colour map the header declares.
uint64_t PixelDataOffset(const TgaHeader& header);

// Descriptor bit 4: each row stores its pixels right to left.
constexpr bool StoresRightToLeft(const TgaHeader& header) { return (header.descriptor & 0x10) != 0; }

// Descriptor bit 5: the picture's top row comes first.
constexpr bool StoresTopToBottom(const TgaHeader& header) { return (header.descriptor & 0x20) != 0; }

}  // namespace terrain
