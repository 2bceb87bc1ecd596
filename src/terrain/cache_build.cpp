// cache_build.cpp -- rows of tiles made one by one in memory and written into the cache file.
#include "terrain/cache_build.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "terrain/load_workers.h"
#include "terrain/tile_line_heights.h"
#include "terrain/tile_pyramid.h"

namespace terrain {

namespace {

// The rows of tiles the calling thread reads ahead when the pictures come in order.
constexpr int kBandsAhead = 4;

// One row of tiles as a map of its own, 256 rows high, and a row buffer for reading it.
struct TileRowBand {
  TerrainRenderer pyramid;
  RowBuffers rows;

  bool Make(const TerrainRenderer& r, const MapRows& height, const MapRows& albedo, std::string& error) {
    pyramid.mapWidth = r.mapWidth;
    pyramid.mapHeight = kTileSize;
    pyramid.fineHeights = r.fineHeights;
    if (!pyramid.AllocatePyramid()) {
      error = std::string(height.Name()) + ": not enough memory for a row of tiles";
      return false;
    }
    return rows.Allocate(height, albedo, 1, error);
  }

  // Reads and stores the 256 map rows of tile row `ty`, from the top down when `topDown`. The
  // failed row's place in the reading goes to `at`.
  bool Fill(const TerrainRenderer& r, int32_t ty, bool topDown, MapRows& height, MapRows& albedo, int64_t& at,
            std::string& error) {
    for (int32_t k = 0; k < kTileSize; ++k) {
      if (r.stopRequested.load(std::memory_order_relaxed)) return false;
      const int32_t j = topDown ? kTileSize - 1 - k : k;
      at = topDown ? int64_t{r.tilesY - 1 - ty} * kTileSize + k : int64_t{ty} * kTileSize + k;
      if (!rows.Read(0, ty * kTileSize + j, height, albedo, error)) return false;
      rows.Store(pyramid, 0, j);
    }
    return true;
  }

  // Derives the band's levels and writes each part of its pyramid where tile row `ty` has it in
  // the whole map's.
  bool Write(const TerrainRenderer& r, int32_t ty, const NewTileCache& cache, std::string& error) {
    for (int64_t t = 0; t < pyramid.tilesX; ++t) pyramid.DeriveTileLevels(t);
    const PyramidLayout whole = LayOutPyramid(r.mapWidth, r.mapHeight, r.fineHeights);
    const PyramidLayout band = LayOutPyramid(pyramid.mapWidth, pyramid.mapHeight, pyramid.fineHeights);
    const uint64_t tiles = uint64_t(r.tilesX) * uint64_t(r.tilesY);
    const uint64_t first = uint64_t(ty) * uint64_t(r.tilesX);  // the row's first tile in the whole map
    const auto* base = reinterpret_cast<const std::byte*>(pyramid.sampleStore);
    std::string problem;
    bool written = true;
    for (int level = 0; level < kLevelCount && written; ++level) {
      const uint64_t from = uint64_t(pyramid.tilesX) * LevelOffsetBytes(level);
      const uint64_t to = tiles * LevelOffsetBytes(level) + first * GridStrideBytes(level);
      const uint64_t bytes = uint64_t(pyramid.tilesX) * GridStrideBytes(level);
      written = cache.Write(to, base + from, bytes, problem);
      // The plane holds a height for each sample word, at half the word's offset.
      if (written && r.fineHeights) {
        written = cache.Write(whole.planeOffset + to / 2, base + band.planeOffset + from / 2, bytes / 2, problem);
      }
    }
    if (written) {
      const uint64_t entryBytes = r.fineHeights ? sizeof(uint16_t) : 1;
      written = cache.Write(whole.lineHeightsOffset + first * kLineHeightsPerTile * entryBytes,
                            base + band.lineHeightsOffset, uint64_t(pyramid.tilesX) * kLineHeightsPerTile * entryBytes,
                            problem);
    }
    if (!written) error = "the tile cache " + problem;
    return written;
  }
};

}  // namespace

LoadOutcome BuildTileCache(TerrainRenderer& r, MapRows& height, MapRows& albedo, const NewTileCache& cache) {
  FirstFailure failure;
  const auto fail = [&](int64_t at, const std::string& error) { return failure.Record(at, error); };
  const int64_t tileRows = r.tilesY;
  bool done = false;
  if (height.InAnyOrder() && albedo.InAnyOrder()) {
    // A band for each thread at work, made once and handed from row to row.
    std::mutex lock;
    std::vector<std::unique_ptr<TileRowBand>> idle;
    done = RunPieces(tileRows, [&](int64_t ty) {
      std::unique_ptr<TileRowBand> band;
      {
        const std::lock_guard<std::mutex> hold(lock);
        if (!idle.empty()) {
          band = std::move(idle.back());
          idle.pop_back();
        }
      }
      std::string error;
      int64_t at = ty * kTileSize;
      if (!band) {
        band = std::make_unique<TileRowBand>();
        if (!band->Make(r, height, albedo, error)) return fail(at, error);
      }
      const int32_t row = static_cast<int32_t>(ty);
      if (!band->Fill(r, row, false, height, albedo, at, error)) return error.empty() ? false : fail(at, error);
      if (!band->Write(r, row, cache, error)) return fail(at, error);
      const std::lock_guard<std::mutex> hold(lock);
      idle.push_back(std::move(band));
      return true;
    });
  } else {
    std::vector<std::unique_ptr<TileRowBand>> slots(kBandsAhead);
    const auto tileRow = [&](int64_t piece) { return static_cast<int32_t>(tileRows - 1 - piece); };
    done = RunPipeline(
        tileRows, kBandsAhead,
        [&](int64_t piece, int slot) {
          std::unique_ptr<TileRowBand>& band = slots[static_cast<std::size_t>(slot)];
          std::string error;
          int64_t at = piece * kTileSize;
          if (!band) {
            band = std::make_unique<TileRowBand>();
            if (!band->Make(r, height, albedo, error)) return fail(at, error);
          }
          if (!band->Fill(r, tileRow(piece), true, height, albedo, at, error)) return error.empty() ? false : fail(at, error);
          return true;
        },
        [&](int64_t piece, int slot) {
          std::string error;
          return slots[static_cast<std::size_t>(slot)]->Write(r, tileRow(piece), cache, error) ||
                 fail(piece * kTileSize, error);
        });
  }
  return failure.Outcome(done, r.loadError);
}

}  // namespace terrain
