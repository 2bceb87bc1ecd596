// rgb_bytes.h -- 0x00RRGGBB words as the packed RGB bytes that picture files store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace image {

// The picture's RGB bytes, top row first. `topRow` is the picture's top row; the next row down
// lies `rowStep` words further on (negative for a bottom-up page).
std::vector<uint8_t> RgbBytes(const uint32_t* topRow, int32_t width, int32_t height, ptrdiff_t rowStep);

}  // namespace image
