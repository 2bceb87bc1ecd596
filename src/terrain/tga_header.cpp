// tga_header.cpp -- decoding the TGA header fields and locating the pixel data.
#include "terrain/tga_header.h"

namespace terrain {

namespace {

uint16_t Little16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

TgaHeader ParseTgaHeader(const uint8_t (&bytes)[kTgaHeaderBytes]) {
  TgaHeader h;
  h.idLength = bytes[0];
  h.colourMapType = bytes[1];
  h.imageType = bytes[2];
  h.colourMapFirst = Little16(bytes + 3);
  h.colourMapLength = Little16(bytes + 5);
  h.colourMapEntryBits = bytes[7];
  h.xOrigin = Little16(bytes + 8);
  h.yOrigin = Little16(bytes + 10);
  h.width = Little16(bytes + 12);
  h.height = Little16(bytes + 14);
  h.pixelDepth = bytes[16];
  h.descriptor = bytes[17];
  return h;
}

uint64_t PixelDataOffset(const TgaHeader& header) {
  // Colour-map type 0 declares no map; its other fields then mean nothing.
  const uint64_t entryBytes = (header.colourMapEntryBits + 7u) / 8u;
  const uint64_t mapBytes = header.colourMapType != 0 ? header.colourMapLength * entryBytes : 0;
  return kTgaHeaderBytes + header.idLength + mapBytes;
}

}  // namespace terrain
