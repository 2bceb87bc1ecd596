// row_store.cpp -- the rows of both pictures into the pyramid: in parallel bands, or read in order
// on one thread and stored by others.
#include "terrain/row_store.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "terrain/load_workers.h"

namespace terrain {

namespace {

// Map rows are shared out in bands of this many, each band read into one pair of buffers.
constexpr int32_t kRowsPerBand = 16;

}  // namespace

bool RowBuffers::Allocate(const MapRows& height, const MapRows& albedo, int32_t rows, std::string& error) {
  // Counted in 16-bit words, one for each pixel, whereas colourRow_ counts bytes.
  heightRow_ = static_cast<std::size_t>(height.Width());
  colourRow_ = static_cast<std::size_t>(albedo.RowBytes());
  heightWords_.reset(new (std::nothrow) uint16_t[heightRow_ * rows]);
  colours_.reset(new (std::nothrow) uint8_t[colourRow_ * rows]);
  if (heightWords_ && colours_) return true;
  // If the heights' buffer was had, the colours' one is what failed, so the albedo picture is
  // named.
  error = std::string(heightWords_ ? albedo.Name() : height.Name()) + ": not enough memory for a row buffer";
  return false;
}

bool RowBuffers::Read(int32_t k, int32_t y, MapRows& height, MapRows& albedo, std::string& error) {
  return height.ReadMapRow(y, Heights(k), error) && albedo.ReadMapRow(y, Colours(k), error);
}

bool RowBuffers::ReadSome(bool inAnyOrder, int32_t k, int32_t y, MapRows& height, MapRows& albedo,
                          std::string& error) {
  // A picture of the other kind counts as read without being touched. One call with false and one
  // with true for the same k and y therefore fill the row with each picture read exactly once.
  return (height.InAnyOrder() != inAnyOrder || height.ReadMapRow(y, Heights(k), error)) &&
         (albedo.InAnyOrder() != inAnyOrder || albedo.ReadMapRow(y, Colours(k), error));
}

void RowBuffers::Store(TerrainRenderer& r, int32_t k, int32_t y) {
  // Both kinds of heights lie in the same buffer; fine ones are passed on as words, the others as
  // bytes.
  if (r.fineHeights) {
    r.StoreFineRow(y, heightWords_.get() + heightRow_ * k, Colours(k));
  } else {
    r.StoreRow(y, Heights(k), Colours(k));
  }
}

// The step is taken in words before the cast: at width 256, row 1 starts at byte 512 even when the
// heights are single bytes.
uint8_t* RowBuffers::Heights(int32_t k) { return reinterpret_cast<uint8_t*>(heightWords_.get() + heightRow_ * k); }

uint8_t* RowBuffers::Colours(int32_t k) { return colours_.get() + colourRow_ * k; }

bool FirstFailure::Record(int64_t at, const std::string& error) {
  const std::lock_guard<std::mutex> hold(lock_);
  // at_ starts at the largest value, so the first failure is always taken; later ones replace it
  // only if they come earlier in the work.
  if (at < at_) {
    at_ = at;
    error_ = error;
  }
  return false;
}

LoadOutcome FirstFailure::Outcome(bool done, std::string& loadError) const {
  // Read without the lock, so the worker threads must have ended before this is called.
  if (done) return LoadOutcome::kDone;
  loadError = error_;
  // A stop request returns false without recording anything, so an empty error means abandoned. If
  // a read failed as well, the failure wins.
  return error_.empty() ? LoadOutcome::kAbandoned : LoadOutcome::kFailed;
}

LoadOutcome StoreAllRows(TerrainRenderer& r, MapRows& height, MapRows& albedo) {
  FirstFailure failure;
  const auto fail = [&](int64_t at, const std::string& error) { return failure.Record(at, error); };
  const int32_t rowsPerBand = std::min(kRowsPerBand, r.mapHeight);
  // Rounded up so that a remainder gets a band of its own: 20 rows would give 35 / 16 = 2 bands,
  // of 16 and 4 rows.
  const int64_t bands = (r.mapHeight + kRowsPerBand - 1) / kRowsPerBand;
  const auto bandRows = [&](int64_t band) {
    return std::min<int32_t>(kRowsPerBand, r.mapHeight - static_cast<int32_t>(band) * kRowsPerBand);
  };
  bool done = false;
  if (height.InAnyOrder() && albedo.InAnyOrder()) {
    // Bands are handed out lowest first and those under way run on after another fails, so the
    // lowest failing row is recorded whichever thread fails first.
    done = RunPieces(bands, [&](int64_t band) {
      const int32_t first = static_cast<int32_t>(band) * kRowsPerBand;
      RowBuffers rows;
      std::string error;
      // One row is enough, because each is stored before the next is read.
      if (!rows.Allocate(height, albedo, 1, error)) return fail(first, error);
      for (int32_t y = first; y < first + bandRows(band); ++y) {
        if (r.stopRequested.load(std::memory_order_relaxed)) return false;
        if (!rows.Read(0, y, height, albedo, error)) return fail(y, error);
        rows.Store(r, 0, y);
      }
      return true;
    });
  } else {
    // Band b holds the reading's rows 16 b onwards, map rows mapHeight - 1 - 16 b downwards.
    std::vector<RowBuffers> slots(kPipelineSlots);
    // The producer reads what must come in order, the consumer the rest. When neither picture
    // allows any order, the consumer only stores.
    done = RunPipeline(
        bands, kPipelineSlots,
        [&](int64_t band, int slot) {
          RowBuffers& rows = slots[static_cast<std::size_t>(slot)];
          std::string error;
          const int64_t first = band * kRowsPerBand;
          // Buffers are made on a slot's first use and kept for later bands. The consumer needs no
          // such check, as it gets only slots that were produced into.
          if (!rows.Allocated() && !rows.Allocate(height, albedo, rowsPerBand, error)) return fail(first, error);
          for (int32_t k = 0; k < bandRows(band); ++k) {
            if (r.stopRequested.load(std::memory_order_relaxed)) return false;
            // With 512 rows, band 1 starts at 512 - 1 - 16 = map row 495. Failures are recorded by
            // reading order, first + k, not by map row.
            if (!rows.ReadSome(false, k, r.mapHeight - 1 - static_cast<int32_t>(first + k), height, albedo, error)) {
              return fail(first + k, error);
            }
          }
          return true;
        },
        [&](int64_t band, int slot) {
          RowBuffers& rows = slots[static_cast<std::size_t>(slot)];
          std::string error;
          const int64_t first = band * kRowsPerBand;
          for (int32_t k = 0; k < bandRows(band); ++k) {
            // Must match the producer's row for the same k, or heights and colours of different
            // rows would be stored together.
            const int32_t y = r.mapHeight - 1 - static_cast<int32_t>(first + k);
            if (!rows.ReadSome(true, k, y, height, albedo, error)) return fail(first + k, error);
            rows.Store(r, k, y);
          }
          return true;
        });
  }
  return failure.Outcome(done, r.loadError);
}

}  // namespace terrain
