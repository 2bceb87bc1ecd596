// large_block.h -- memory for a block of hundreds of megabytes that is filled once and kept.
#pragma once

#include <cstddef>

namespace platform {

// Returns `bytes` of zeroed memory whose pages are provided when first written, in large pages
// where the system offers them (fewer faults on the first touch), or null when memory runs out.
// Any thread may call it.
void* AllocateLargeBlock(std::size_t bytes);

// Gives back a block from AllocateLargeBlock with the same `bytes`; null does nothing.
void FreeLargeBlock(void* block, std::size_t bytes);

}  // namespace platform
