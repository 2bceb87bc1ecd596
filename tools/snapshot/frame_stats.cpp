// frame_stats.cpp -- min, median, max and rate of a list of frame times.
#include "tools/snapshot/frame_stats.h"

#include <algorithm>
#include <numeric>

namespace snapshot {

FrameStats SummariseFrames(std::vector<double> frameMs) {
  FrameStats stats;
  if (frameMs.empty()) return stats;
  std::sort(frameMs.begin(), frameMs.end());
  const std::size_t n = frameMs.size();
  stats.minMs = frameMs.front();
  stats.maxMs = frameMs.back();
  stats.medianMs = n % 2 == 1 ? frameMs[n / 2] : (frameMs[n / 2 - 1] + frameMs[n / 2]) / 2.0;
  const double totalMs = std::accumulate(frameMs.begin(), frameMs.end(), 0.0);
  stats.fps = totalMs > 0.0 ? 1000.0 * static_cast<double>(n) / totalMs : 0.0;
  return stats;
}

}  // namespace snapshot
