// usable_memory.cpp -- the usable memory on Linux: /proc/meminfo and the process's memory cgroup.
#include "platform/usable_memory.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "platform/posix/linux_memory.h"

namespace platform {

namespace {

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

// The first number in a small file, or `absent` when it holds none ("max" among them).
uint64_t NumberIn(const std::filesystem::path& path, uint64_t absent) {
  std::ifstream in(path);
  uint64_t value = 0;
  return in >> value ? value : absent;
}

// A group's limit less its use, for the group at `dir` and every group above it up to `top`.
uint64_t RoomUpTo(std::filesystem::path dir, const std::filesystem::path& top, const char* limitFile,
                  const char* usageFile) {
  uint64_t room = kUnlimited;
  for (;;) {
    const uint64_t limit = NumberIn(dir / limitFile, kUnlimited);
    if (limit != kUnlimited) {
      const uint64_t usage = NumberIn(dir / usageFile, 0);
      room = std::min(room, limit > usage ? limit - usage : 0);
    }
    if (dir == top || !dir.has_relative_path() || dir.parent_path() == dir) return room;
    dir = dir.parent_path();
  }
}

// The room the process's memory cgroup leaves. Its path in /proc/self/cgroup is relative to the
// hierarchy's root as the process sees it; in a container whose own group is the root of what it
// sees, that path may not exist there, and the root's files are the group's.
uint64_t CgroupRoom(const std::filesystem::path& proc, const std::filesystem::path& cgroups) {
  std::ifstream in(proc / "self" / "cgroup");
  uint64_t room = kUnlimited;
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    const bool version2 = line.compare(0, first, "0") == 0 && controllers.empty();
    std::stringstream list(controllers);
    bool memory = false;
    for (std::string name; std::getline(list, name, ',');) memory = memory || name == "memory";
    if (!version2 && !memory) continue;
    const std::filesystem::path top = version2 ? cgroups : cgroups / "memory";
    std::filesystem::path dir = top / std::filesystem::path(path).relative_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) dir = top;
    room = std::min(room, version2 ? RoomUpTo(dir, top, "memory.max", "memory.current")
                                   : RoomUpTo(dir, top, "memory.limit_in_bytes", "memory.usage_in_bytes"));
  }
  return room;
}

uint64_t MemAvailable(const std::filesystem::path& proc) {
  std::ifstream in(proc / "meminfo");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("MemAvailable:", 0) != 0) continue;
    std::istringstream fields(line.substr(13));
    uint64_t kilobytes = 0;
    if (fields >> kilobytes) return kilobytes * 1024;
  }
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageBytes = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && pageBytes > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageBytes) : 0;
}

}  // namespace

uint64_t UsableMemoryBytes(const std::filesystem::path& proc, const std::filesystem::path& cgroups) {
  return std::min(MemAvailable(proc), CgroupRoom(proc, cgroups));
}

uint64_t UsableMemoryBytes() { return UsableMemoryBytes("/proc", "/sys/fs/cgroup"); }

}  // namespace platform
