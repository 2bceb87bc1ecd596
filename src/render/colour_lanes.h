// colour_lanes.h -- a weighted blend of two colours with the three channels side by side in 16-bit
// lanes of one word: two multiplications and an addition for all three.
#pragma once

#include <cstdint>

namespace render {

// (a * wa + b * wb) >> 8 in each channel, for weights of at least 0 with wa + wb = 256: no lane
// then exceeds 255 * 256.
inline uint32_t BlendChannels(uint32_t a, uint32_t wa, uint32_t b, uint32_t wb) {
  const auto lanes = [](uint32_t c) {
    return (c & 0xFFu) | (static_cast<uint64_t>(c & 0xFF00u) << 8) |
           (static_cast<uint64_t>(c & 0xFF0000u) << 16);
  };
  const uint64_t sum = (lanes(a) * wa + lanes(b) * wb) >> 8;
  return static_cast<uint32_t>((sum & 0xFFu) | ((sum >> 8) & 0xFF00u) | ((sum >> 16) & 0xFF0000u));
}

}  // namespace render
