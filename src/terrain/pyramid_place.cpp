// pyramid_place.cpp -- the choice of store, and the pair's cache file read back or made.
#include "terrain/pyramid_place.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/cache_folder.h"
#include "platform/mapped_file.h"
#include "platform/usable_memory.h"
#include "platform/utf8_path.h"
#include "terrain/tile_cache.h"
#include "terrain/tile_pyramid.h"

namespace terrain {

namespace {

// On success the place keeps its defaults: kDone, not complete, no new cache. That combination
// makes the loader read all rows with StoreAllRows and then derive the coarse levels itself.
PyramidPlace InMemory(TerrainRenderer& r, const MapRows& height) {
  PyramidPlace place;
  if (!r.AllocatePyramid()) {
    r.loadError = std::string(height.Name()) + ": not enough memory for a " + std::to_string(r.mapWidth) + " x " +
                  std::to_string(r.mapHeight) + " map";
    place.outcome = LoadOutcome::kFailed;
    return place;
  }
  r.pyramidSource = PyramidSource::kMemory;
  return place;
}

// The cache file of the pair in `folder`: the one there when it can be trusted, else a new one.
// False with `problem` when a new one cannot be made.
bool InCacheFile(TerrainRenderer& r, const PairIdentity& pair, const std::filesystem::path& folder,
                 PyramidPlace& place, std::string& problem) {
  const std::filesystem::path path = TileCachePath(folder, pair);
  std::string why;
  // When nothing usable is opened, `why` carries the reason into the message printed below.
  if (std::unique_ptr<PyramidMemory> cached = OpenTileCache(path, pair, why)) {
    if (!r.UsePyramidMemory(std::move(cached), false)) {
      problem = "not enough memory for the level tables";
      // This returns before the removal below, so the cache file stays on disk for a later load.
      return false;
    }
    // Tells the loader to skip both the reading of rows and the deriving of coarse levels.
    place.complete = true;
    r.pyramidSource = PyramidSource::kCacheReused;
    return true;
  }
  const uint64_t bytes = LayOutPyramid(r.mapWidth, r.mapHeight, r.fineHeights).usedBytes;
  std::fprintf(stderr, "building the tile cache %s (%s) for this pair, once (%s)\n", platform::Utf8Of(path).c_str(),
               platform::ByteCount(bytes).c_str(), why.c_str());
  // An untrusted file goes first, so that its room on the disk serves the new one.
  std::error_code ec;
  // The error code is not looked at: having no file there is normal on a first load.
  std::filesystem::remove(path, ec);
  auto made = std::make_unique<NewTileCache>();
  // The folder has to exist before the file is created in it. `made` moves into `place` only after
  // both steps succeed, so a failed attempt leaves no new cache there.
  if (!platform::MakeCacheFolder(folder, problem) || !made->Create(folder, pair, problem)) return false;
  // The renderer gets its pyramid memory only after the build on this path, so the tile counts are
  // set here. The sides are multiples of the tile size: 1024 gives 4 tiles.
  r.tilesX = r.mapWidth / kTileSize;
  r.tilesY = r.mapHeight / kTileSize;
  place.newCache = std::move(made);
  r.pyramidSource = PyramidSource::kCacheBuilt;
  return true;
}

}  // namespace

bool UsesCacheFile(StoreKind kind, uint64_t pyramidBytes, uint64_t usableMemory) {
  switch (kind) {
    case StoreKind::kInMemory: return false;
    case StoreKind::kCacheFile: return true;
    case StoreKind::kByMemory: break;
  }
  // With 16 GiB usable the limit is 2 GiB, and a pyramid of exactly that size stays in memory.
  // Dividing the memory, rather than multiplying the pyramid's size by 8, cannot overflow.
  return pyramidBytes > usableMemory / 8;
}

PyramidPlace PlacePyramid(TerrainRenderer& r, const std::filesystem::path& directory, const MapRows& height,
                          const MapRows& albedo) {
  const uint64_t bytes = LayOutPyramid(r.mapWidth, r.mapHeight, r.fineHeights).usedBytes;
  const uint64_t usable = platform::UsableMemoryBytes();
  if (!UsesCacheFile(r.storeKind, bytes, usable)) return InMemory(r, height);

  PyramidPlace place;
  // A folder set on the renderer wins over the platform's; if both are empty, no cache file is
  // tried.
  place.cacheFolder = r.cacheFolder.empty() ? platform::CacheFolder() : r.cacheFolder;
  std::error_code ec;
  // The paths are made absolute and links are resolved, so the same pictures reached from another
  // working directory or through a link give the same pair.
  const PairIdentity pair{std::filesystem::weakly_canonical(std::filesystem::absolute(directory / height.Name(), ec), ec),
                          std::filesystem::weakly_canonical(std::filesystem::absolute(directory / albedo.Name(), ec), ec),
                          height.Identity(),
                          albedo.Identity(),
                          r.mapWidth,
                          r.mapHeight,
                          r.fineHeights};
  // This text stands as the reason only when there is no folder, since InCacheFile is then not
  // called.
  std::string problem = "no folder for it: set XDG_CACHE_HOME or HOME";
  if (!place.cacheFolder.empty() && InCacheFile(r, pair, place.cacheFolder, place, problem)) return place;

  const std::string what = "the tile cache in " + platform::Utf8Of(place.cacheFolder) + " cannot be made: " + problem;
  // The fallback is measured against all usable memory, not an eighth of it. With 16 GiB usable, a
  // 5 GiB pyramid goes to a file by default but is still taken into memory here, while a 20 GiB
  // one fails.
  if (bytes <= usable) {
    std::fprintf(stderr, "%s; the map is kept in memory instead\n", what.c_str());
    return InMemory(r, height);
  }
  r.loadError = std::string(height.Name()) + ": the " + std::to_string(r.mapWidth) + " x " +
                std::to_string(r.mapHeight) + " map needs " + platform::ByteCount(bytes) + ", more than memory has, and " +
                what;
  place.outcome = LoadOutcome::kFailed;
  return place;
}

}  // namespace terrain
