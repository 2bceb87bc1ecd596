// png_file.h -- a picture written as PNG into an open file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "image/png_rows.h"

namespace image {

// Writes `rgb` (width x height, packed RGB bytes, top row first) as an 8-bit RGB PNG, through the
// row writer. False when writing fails; the file is then incomplete, and closing it is the
// caller's. Any thread.
bool WritePng(std::FILE* file, const std::vector<uint8_t>& rgb, int32_t width, int32_t height);

}  // namespace image
