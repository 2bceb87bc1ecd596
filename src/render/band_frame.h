// band_frame.h -- a frame's terrain and sky drawn in bands of columns on several threads, with
// every pixel as one thread would draw it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/frame_workers.h"
#include "terrain/terrain_renderer.h"

namespace render {

// The worker threads and the bands' scratch, made once for the program's frames.
class BandFrame {
 public:
  explicit BandFrame(int32_t threads);

  FrameWorkers& Workers() { return workers_; }

  // The tiles and the sky of the frame that SetupView has prepared, each band of columns on one
  // thread. False when some band's spans depended on tops it did not know: then the columns are
  // reset as at the frame's start, and the frame's terrain and sky are to be drawn on one thread.
  // The bands' scratch is made again when the frame's width has changed, the only allocation.
  bool DrawTerrainAndSky(terrain::TerrainRenderer& renderer);

 private:
  void FitBands(const terrain::FrameGeometry& geometry);
  void DrawBand(terrain::TerrainRenderer& renderer, int32_t band);
  void BalanceBands();

  FrameWorkers workers_;
  int32_t width_ = 0;                  // the frame's render columns, as the bands were split for
  int32_t halo_ = 0;                   // the widest halo a band follows
  int32_t bands_ = 0;
  std::vector<int32_t> firstColumns_;  // band b draws columns firstColumns_[b] to firstColumns_[b + 1] - 1
  std::vector<int32_t> nextColumns_;   // the next frame's, while they are worked out
  std::vector<double> bandMs_;         // per band, how long it took in the last frame
  std::vector<int32_t> bounds_;        // per band, the lower then the upper tops of its known columns
  std::vector<char> flagged_;          // per band, written by the thread that draws it
};

}  // namespace render
