// usable_memory.h -- how much memory this process may still take.
#pragma once

#include <cstdint>

namespace platform {

// The bytes of memory this process may take before the system runs short: the memory the
// machine has available, or less where a limit on the process's group of processes (a cgroup on
// Linux, a job on Windows) leaves less room. Read afresh on every call; any thread may call it.
uint64_t UsableMemoryBytes();

}  // namespace platform
