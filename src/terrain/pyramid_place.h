// pyramid_place.h -- where a load puts its pyramid: in memory, or in the pair's cache file, read
// back when it can be trusted or else made anew.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "terrain/map_rows.h"
#include "terrain/row_store.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tile_cache.h"

namespace terrain {

// The cache file holds the pyramid when r.storeKind says so, or by default when the pyramid would
// take more than an eighth of `usableMemory`: a store of that size would leave the rest of the
// system short, while a mapped file's pages can always be dropped and read again.
bool UsesCacheFile(StoreKind kind, uint64_t pyramidBytes, uint64_t usableMemory);

// The renderer has its pyramid's memory, in memory or mapped from a trusted cache file, or else a
// new cache file is to be made.
struct PyramidPlace {
  LoadOutcome outcome = LoadOutcome::kDone;  // kFailed with r.loadError set
  bool complete = false;                     // a cached pyramid: no row is to be read
  std::unique_ptr<NewTileCache> newCache;    // the file to build the pyramid into, then map
  std::filesystem::path cacheFolder;
};

// Gives the renderer, whose map size and kind of heights are set, the memory of its pyramid or
// the new cache file to build it into, and sets r.pyramidSource. `directory` holds the two pictures. A cache file that cannot be made
// leaves the map in memory when it fits there, saying so on standard error; otherwise the load
// fails, saying why.
PyramidPlace PlacePyramid(TerrainRenderer& r, const std::filesystem::path& directory, const MapRows& height,
                          const MapRows& albedo);

}  // namespace terrain
