// large_block.cpp -- large blocks on POSIX: an anonymous mapping, advised into huge pages on Linux.
#include "platform/large_block.h"

#include <sys/mman.h>

namespace platform {

void* AllocateLargeBlock(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  // Only advice: where transparent huge pages are off the block works with small pages.
  ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) {
  if (block != nullptr) ::munmap(block, bytes);
}

}  // namespace platform
