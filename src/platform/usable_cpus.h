// usable_cpus.h -- how many CPUs this process may run on, for the default thread counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The CPUs in the process's affinity mask, fewer when a CPU quota allows less time than they
// would give (on Linux a cgroup's, of the process's group or any group above it); at least 1.
// Asked again on every call: the mask may change while the program runs.
int32_t UsableCpuCount();

// The CPUs' worth of time a cgroup's limit allows, from the text of its cpu.max ("QUOTA PERIOD" in
// microseconds, or "max PERIOD" for none), or nothing when it sets no limit or cannot be read.
std::optional<double> CpuMaxShare(std::string_view cpuMax);

// The same from a version 1 cgroup's cpu.cfs_quota_us and cpu.cfs_period_us, each as its file
// holds it, a line feed after the number; a quota of -1 sets no limit.
std::optional<double> CfsShare(std::string_view quota, std::string_view period);

// The CPUs to use of `affinity` under `share` CPUs' worth of time: a share rounds up to whole CPUs.
int32_t CpusUnderShare(int32_t affinity, std::optional<double> share);

}  // namespace platform
