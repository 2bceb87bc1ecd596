// large_block.cpp -- large blocks on Windows: VirtualAlloc, whose pages come zeroed on first touch.
#include "platform/large_block.h"

#include <windows.h>

namespace platform {

void* AllocateLargeBlock(std::size_t bytes) {
  return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeLargeBlock(void* block, std::size_t) {
  if (block != nullptr) ::VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace platform
