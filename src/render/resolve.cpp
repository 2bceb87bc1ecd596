// resolve.cpp -- the 2x horizontal supersampling: each page word is the mean of two frame words.
#include "render/resolve.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "display/display.h"
#include "render/frame_workers.h"

namespace render {

namespace {

constexpr int32_t kRowsPerJob = 40;

// Page words [first, end) from frame words 2 first to 2 end: a page row r is the mean of frame row
// r's pairs, and the frame's rows are twice the page's, so the pairs follow one another across
// rows. Four page words at a time from eight frame words, parted into the even and the odd ones.
// Per channel, (a + b) >> 1 is the mean rounded up less the bit the rounding added: avg(a, b) -
// ((a ^ b) & 1), with no carry between channels; bits 24 to 31 drop out.
void ResolveWords(const uint32_t* frame, uint32_t* page, std::size_t first, std::size_t end) {
  const __m128i lowBits = _mm_set1_epi8(1);
  const __m128i channels = _mm_set1_epi32(0x00FFFFFF);
  std::size_t i = first;
  for (; i + 4 <= end; i += 4) {
    // The float shuffle only moves bits.
    const __m128 low = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frame + 2 * i)));
    const __m128 high = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frame + 2 * i + 4)));
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(even, odd), _mm_and_si128(_mm_xor_si128(even, odd), lowBits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(page + i), _mm_and_si128(mean, channels));
  }
  for (; i < end; ++i) {  // a page width not a multiple of 4 leaves up to three words
    const uint32_t a = frame[2 * i];
    const uint32_t b = frame[2 * i + 1];
    page[i] = (((a & 0xFEFEFEu) >> 1) + ((b & 0xFEFEFEu) >> 1) + (a & b & 0x010101u)) & 0xFFFFFFu;
  }
}

}  // namespace

bool ResolveFrame(terrain::TerrainRenderer& renderer, FrameWorkers* workers) {
  display::Display* target = renderer.display;
  if (target == nullptr) return false;
  std::lock_guard<std::recursive_mutex> guard(target->lock);
  uint32_t* page = target->PageToDraw();
  if (page == nullptr || target->width != renderer.geometry.pageWidth || target->height != renderer.geometry.height) {
    return false;  // no page, or none of the frame's size
  }

  const uint32_t* frame = renderer.frame.get();
  const std::size_t pageWidth = static_cast<std::size_t>(renderer.geometry.pageWidth);
  const int32_t rows = renderer.geometry.height;
  const auto resolveRows = [&](int32_t firstRow, int32_t endRow) {
    ResolveWords(frame, page, firstRow * pageWidth, std::min(endRow, rows) * pageWidth);
  };
  if (workers == nullptr) {
    resolveRows(0, rows);
    return true;
  }
  auto resolveJob = [&](int32_t job) { resolveRows(job * kRowsPerJob, (job + 1) * kRowsPerJob); };
  workers->Run((rows + kRowsPerJob - 1) / kRowsPerJob, resolveJob);
  return true;
}

}  // namespace render
