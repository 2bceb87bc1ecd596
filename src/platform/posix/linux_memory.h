// linux_memory.h -- the usable memory from Linux's own files, under any root, for tests.
#pragma once

#include <cstdint>
#include <filesystem>

namespace platform {

// MemAvailable of `proc`/meminfo, less where the cgroup that `proc`/self/cgroup names (under
// `cgroups`, version 1 or 2) or one above it has a memory limit that leaves less room: a limit
// less what the group already uses. Without MemAvailable, what the system calls its free pages.
uint64_t UsableMemoryBytes(const std::filesystem::path& proc, const std::filesystem::path& cgroups);

}  // namespace platform
