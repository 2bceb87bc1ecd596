// film_run.h -- a flight drawn frame by frame and filmed: drawing and writing side by side.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "terrain/terrain_renderer.h"
#include "tools/snapshot/flight.h"
#include "tools/snapshot/snapshot_options.h"

namespace snapshot {

// Draws every frame of `flight` with `renderer` into `pages` and hands each to the video or the
// picture sequence that `options` names, which a thread of its own writes while the next frame
// is drawn. Shows the progress on a terminal, reports the times (how they split between drawing
// and writing) and returns the exit code: 0 once the output has its final name; 1, with the
// reason on standard error and nothing under the final name, when it cannot be started, drawing
// or writing fails, or a stop signal arrives.
int FilmFlight(const Options& options, const Flight& flight, terrain::TerrainRenderer& renderer, display::Display& pages,
               int32_t threads, double loadMs);

}  // namespace snapshot
