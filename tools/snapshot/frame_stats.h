// frame_stats.h -- the summary of a run's frame times.
#pragma once

#include <vector>

namespace snapshot {

struct FrameStats {
  double minMs = 0.0;
  double medianMs = 0.0;  // the mean of the two middle times for an even count
  double maxMs = 0.0;
  double fps = 0.0;       // frames over the summed frame time
};

// An empty list gives all zeros.
FrameStats SummariseFrames(std::vector<double> frameMs);

}  // namespace snapshot
