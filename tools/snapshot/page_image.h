// page_image.h -- a display page written as a picture file, top row first.
#pragma once

#include <cstdint>
#include <string>

namespace snapshot {

// True when `path` (UTF-8) names a kind of picture the tool writes (.ppm or .png); else false
// with `error` saying why. Asked before any work, and again by the writer.
bool IsWritablePictureName(const std::string& path, std::string& error);

// Writes the width x height page (bottom row first, 0x00RRGGBB) to `path` as binary PPM or as PNG,
// chosen by the name's ending. On failure returns false and says why in `error`.
bool WritePageImage(const std::string& path, const uint32_t* page, int32_t width, int32_t height,
                    std::string& error);

}  // namespace snapshot
