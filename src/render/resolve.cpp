// resolve.cpp -- the 2x horizontal supersampling: each page word is the mean of two frame words.
#include "render/resolve.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "display/display.h"
#include "render/frame_workers.h"

namespace render {

namespace {

constexpr int32_t kRowsPerJob = 40;
static_assert(terrain::kFrameHeight % kRowsPerJob == 0, "the jobs cover every row once");

// Four page words at a time from eight frame words, parted into the even and the odd ones. Per
// channel, (a + b) >> 1 is the mean rounded up less the bit the rounding added: avg(a, b) -
// ((a ^ b) & 1), with no carry between channels; bits 24 to 31 drop out.
void ResolveRows(const uint32_t* frame, uint32_t* page, int32_t firstRow, int32_t endRow) {
  constexpr std::size_t kPageWidth = terrain::kFrameWidth / 2;
  static_assert(kPageWidth % 4 == 0, "a page row is a whole number of four-word steps");
  const __m128i lowBits = _mm_set1_epi8(1);
  const __m128i channels = _mm_set1_epi32(0x00FFFFFF);
  for (std::size_t i = firstRow * kPageWidth; i < endRow * kPageWidth; i += 4) {
    // The float shuffle only moves bits.
    const __m128 first = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frame + 2 * i)));
    const __m128 second = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frame + 2 * i + 4)));
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(even, odd), _mm_and_si128(_mm_xor_si128(even, odd), lowBits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(page + i), _mm_and_si128(mean, channels));
  }
}

}  // namespace

bool ResolveFrame(terrain::TerrainRenderer& renderer, FrameWorkers* workers) {
  display::Display* target = renderer.display;
  if (target == nullptr) return false;
  std::lock_guard<std::recursive_mutex> guard(target->lock);
  uint32_t* page = target->PageToDraw();
  if (page == nullptr) return false;

  const uint32_t* frame = renderer.frame.get();
  if (workers == nullptr) {
    ResolveRows(frame, page, 0, terrain::kFrameHeight);
    return true;
  }
  auto resolveJob = [&](int32_t job) { ResolveRows(frame, page, job * kRowsPerJob, (job + 1) * kRowsPerJob); };
  workers->Run(terrain::kFrameHeight / kRowsPerJob, resolveJob);
  return true;
}

}  // namespace render
