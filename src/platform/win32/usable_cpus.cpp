// usable_cpus.cpp -- the CPUs of the process's affinity mask, from GetProcessAffinityMask.
#include "platform/win32/windows_api.h"

#include <bit>

#include "platform/usable_cpus.h"

namespace platform {

int32_t UsableCpuCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0) return 1;
  return CpusUnderShare(std::popcount(static_cast<uint64_t>(process)), std::nullopt);
}

}  // namespace platform
