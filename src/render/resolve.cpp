// resolve.cpp -- the 2x horizontal supersampling: each page word is the mean of two frame words.
#include "render/resolve.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "display/display.h"
#include "render/frame_workers.h"

namespace render {

namespace {

constexpr uint32_t kHighBits = 0x00FEFEFE;  // each channel without its lowest bit
constexpr uint32_t kLowBits = 0x00010101;

// Per channel, (a + b) >> 1 = (a >> 1) + (b >> 1) + (a & b & 1); no field can carry into the next,
// and bits 24 to 31 drop out.
uint32_t MeanOfPair(uint32_t a, uint32_t b) {
  return ((a & kHighBits) >> 1) + ((b & kHighBits) >> 1) + (a & b & kLowBits);
}

constexpr int32_t kRowsPerJob = 40;
static_assert(terrain::kFrameHeight % kRowsPerJob == 0, "the jobs cover every row once");

void ResolveRows(const uint32_t* frame, uint32_t* page, int32_t firstRow, int32_t endRow) {
  constexpr std::size_t kPageWidth = terrain::kFrameWidth / 2;
  for (std::size_t i = firstRow * kPageWidth; i < endRow * kPageWidth; ++i) {
    page[i] = MeanOfPair(frame[2 * i], frame[2 * i + 1]);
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
