// usable_memory.cpp -- the usable memory on Windows: the physical memory available, and the room
// a job object's memory limit leaves the process.
#include "platform/usable_memory.h"

#include <windows.h>

#include <algorithm>

namespace platform {

uint64_t UsableMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  uint64_t usable = ::GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
  if (::QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job, nullptr)) {
    const DWORD flags = job.BasicLimitInformation.LimitFlags;
    if ((flags & JOB_OBJECT_LIMIT_JOB_MEMORY) != 0) {
      // Windows tells the job's peak use, not its use now: the peak stands in for it.
      const uint64_t limit = job.JobMemoryLimit;
      usable = std::min<uint64_t>(usable, limit > job.PeakJobMemoryUsed ? limit - job.PeakJobMemoryUsed : 0);
    }
    if ((flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) != 0) usable = std::min<uint64_t>(usable, job.ProcessMemoryLimit);
  }
  return usable;
}

}  // namespace platform
