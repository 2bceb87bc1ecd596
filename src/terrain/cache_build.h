// cache_build.h -- the pyramid of a pair made into a new cache file, one row of tiles at a time.
#pragma once

#include "terrain/map_rows.h"
#include "terrain/row_store.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tile_cache.h"

namespace terrain {

// Reads both pictures and writes the whole pyramid of r's map into `cache`. Each row of tiles is
// made in memory of its own, as a map one tile high, whose pyramid has the layout of that row's
// share of each part of the whole pyramid, so that each part is written to the file in one piece:
// the memory used stays a few rows of tiles whatever the map's size. Pictures whose rows come in
// any order share the rows of tiles out over several threads; otherwise the calling thread reads
// them from the top of the map down while helpers derive and write. Between picture rows the
// build gives way to a stop request (kAbandoned); a failure (kFailed) sets r.loadError.
LoadOutcome BuildTileCache(TerrainRenderer& r, MapRows& height, MapRows& albedo, const NewTileCache& cache);

}  // namespace terrain
