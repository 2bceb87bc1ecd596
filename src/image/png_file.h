// png_file.h -- a picture written as PNG into an open file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace image {

// False in a build without libpng (the Windows one), whose WritePng writes nothing.
extern const bool kCanWritePng;

// Writes `rgb` (width x height, packed RGB bytes, top row first) as an 8-bit RGB PNG. False when
// libpng fails; the file is then incomplete, and closing it is the caller's.
bool WritePng(std::FILE* file, const std::vector<uint8_t>& rgb, int32_t width, int32_t height);

}  // namespace image
