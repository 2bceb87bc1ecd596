// usable_cpus.cpp -- the affinity mask from sched_getaffinity and the CPU quota of the process's
// cgroups, in the cgroup v2 hierarchy (cpu.max) and the v1 cpu controller (cfs quota and period).
#include "platform/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int kMostCpus = 8192;  // sched_getaffinity refuses a set smaller than the kernel's

int32_t AffinityCount() {
  cpu_set_t* set = CPU_ALLOC(kMostCpus);
  if (set == nullptr) return 1;
  const std::size_t bytes = CPU_ALLOC_SIZE(kMostCpus);
  int32_t count = 1;
  if (sched_getaffinity(0, bytes, set) == 0) count = CPU_COUNT_S(bytes, set);
  CPU_FREE(set);
  return count;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool HasOption(const std::string& options, const std::string& option) {
  std::istringstream in(options);
  for (std::string item; std::getline(in, item, ',');) {
    if (item == option) return true;
  }
  return false;
}

// A mounted cgroup hierarchy: where it is mounted and which of its groups the mount shows at
// that place.
struct Hierarchy {
  std::string mountPoint;
  std::string root;
};

// The cgroup v2 hierarchy (`version2`) or the v1 hierarchy holding the cpu controller, from
// /proc/self/mountinfo: "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [TAGS] - TYPE SOURCE SUPER".
std::optional<Hierarchy> FindHierarchy(bool version2) {
  std::ifstream mounts("/proc/self/mountinfo");
  for (std::string line; std::getline(mounts, line);) {
    const std::vector<std::string> words = Words(line);
    const auto dash = std::find(words.begin(), words.end(), "-");
    if (words.size() < 5 || words.end() - dash < 4) continue;
    const std::string& type = dash[1];
    const bool matches = version2 ? type == "cgroup2" : type == "cgroup" && HasOption(dash[3], "cpu");
    if (matches) return Hierarchy{words[4], words[3]};
  }
  return std::nullopt;
}

// The process's group in that hierarchy, from /proc/self/cgroup: "ID:CONTROLLERS:PATH", with ID 0
// and no controllers for v2.
std::optional<std::string> GroupPath(bool version2) {
  std::ifstream groups("/proc/self/cgroup");
  for (std::string line; std::getline(groups, line);) {
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const bool matches = version2 ? line.compare(0, first, "0") == 0 && controllers.empty()
                                  : HasOption(controllers, "cpu");
    if (matches) return line.substr(second + 1);
  }
  return std::nullopt;
}

// The least share any group from the process's up to the mount's own allows, read by `share`.
template <typename ShareOf>
std::optional<double> LeastShare(bool version2, ShareOf share) {
  const std::optional<Hierarchy> hierarchy = FindHierarchy(version2);
  std::optional<std::string> group = GroupPath(version2);
  if (!hierarchy || !group) return std::nullopt;
  // A mount of a group below the root shows that group at its mount point.
  if (hierarchy->root != "/" && group->compare(0, hierarchy->root.size(), hierarchy->root) == 0) {
    group->erase(0, hierarchy->root.size());
  }
  std::optional<double> least;
  for (std::string path = *group;; path.erase(path.rfind('/'))) {
    const std::string folder = hierarchy->mountPoint + path;
    if (const std::optional<double> limit = share(folder)) least = least ? std::min(*least, *limit) : *limit;
    if (path.empty() || path.rfind('/') == std::string::npos) break;
  }
  return least;
}

std::optional<double> Version2Share(const std::string& folder) {
  const std::optional<std::string> text = ReadFile(folder + "/cpu.max");
  return text ? CpuMaxShare(*text) : std::nullopt;
}

std::optional<double> Version1Share(const std::string& folder) {
  const std::optional<std::string> quota = ReadFile(folder + "/cpu.cfs_quota_us");
  const std::optional<std::string> period = ReadFile(folder + "/cpu.cfs_period_us");
  return quota && period ? CfsShare(*quota, *period) : std::nullopt;
}

}  // namespace

int32_t UsableCpuCount() {
  std::optional<double> share = LeastShare(true, Version2Share);
  if (const std::optional<double> v1 = LeastShare(false, Version1Share)) share = share ? std::min(*share, *v1) : *v1;
  return CpusUnderShare(AffinityCount(), share);
}

}  // namespace platform
