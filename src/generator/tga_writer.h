// tga_writer.h -- writes an uncompressed TGA with a bottom-left origin and no image ID.
#pragma once

#include <cstdint>

namespace generator {

// Writes the header and `pixels` to the open file `fd`. `pixels` in map order, bottom row first:
// one byte per pixel as greyscale (type 3, 8 bits) or, with `colour`, three bytes blue green red
// (type 2, 24 bits). False, with errno saying why, when a write fails.
bool WriteTga(int fd, int32_t width, int32_t height, bool colour, const uint8_t* pixels);

}  // namespace generator
