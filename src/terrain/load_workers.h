// load_workers.h -- the loader's threads: they share out numbered pieces of work in order.
#pragma once

#include <cstdint>
#include <functional>

namespace terrain {

// The most threads a load uses, the caller's included.
constexpr int kMaxLoadWorkers = 8;

// The threads RunPieces uses for `count` pieces, the caller's included: as many as the CPUs this
// process may use, at most kMaxLoadWorkers and `count`, at least 1.
int64_t LoadWorkerCount(int64_t count);

// Calls work(piece) for the pieces 0 .. count - 1 on LoadWorkerCount(count) threads, the calling
// one included; each thread takes the lowest piece not yet taken. Once a call returns false no
// further piece is handed out. Returns true when every piece was done and every call returned
// true. Pieces must be independent of each other; all threads have ended when this returns.
bool RunPieces(int64_t count, const std::function<bool(int64_t)>& work);

// For work that must be read in order but can be stored in any: calls produce(piece, slot) for the
// pieces 0 .. count - 1 in order on the calling thread, and consume(piece, slot) for each produced
// piece on up to min(kMaxLoadWorkers, slots) - 1 helper threads (on the calling thread when there
// are none). The slots 0 .. slots - 1 name buffers of the caller's: a slot is produced into again
// only once the piece in it has been consumed. Once a call returns false nothing more is produced
// and what is produced is not consumed. Returns true when every call returned true.
constexpr int kPipelineSlots = kMaxLoadWorkers + 2;  // enough for the helpers never to wait long
bool RunPipeline(int64_t count, int slots, const std::function<bool(int64_t piece, int slot)>& produce,
                 const std::function<bool(int64_t piece, int slot)>& consume);

}  // namespace terrain
