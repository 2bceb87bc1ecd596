// colour_lanes.h -- a weighted blend of two colours with the three channels side by side in 16-bit
// SSE2 lanes: two multiplications and an addition for all three.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace render {

// (a * (256 - wb) + b * wb) >> 8 in each channel, for a weight wb of 0 to 256: no lane then
// exceeds 255 * 256. The top bytes of a and b weigh nothing (a sample keeps its height there);
// the result's is 0.
inline uint32_t BlendChannels(uint32_t a, uint32_t b, uint32_t wb) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i weightB = _mm_shufflelo_epi16(_mm_cvtsi32_si128(static_cast<int32_t>(wb)), 0x40);  // wb wb wb 0
  const __m128i weightA = _mm_sub_epi16(_mm_setr_epi16(256, 256, 256, 0, 0, 0, 0, 0), weightB);
  const __m128i sum =
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(a)), zero), weightA),
                    _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(b)), zero), weightB));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(sum, 8), zero)));
}

}  // namespace render
