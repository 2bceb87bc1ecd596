// row_store.h -- every row of the two map pictures read and stored into the pyramid.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include "terrain/map_rows.h"
#include "terrain/terrain_renderer.h"

namespace terrain {

enum class LoadOutcome { kDone, kFailed, kAbandoned };

// Buffers for a few rows of each picture. The heights' buffers are of 16-bit words, which hold a
// row of either kind of heights.
class RowBuffers {
 public:
  // False with `error` naming the picture whose buffer could not be had.
  bool Allocate(const MapRows& height, const MapRows& albedo, int32_t rows, std::string& error);
  bool Allocated() const { return heightWords_ != nullptr; }

  // Reads map row y of both pictures into buffer row k; ReadSome only of those whose rows come in
  // any order (`inAnyOrder` true) or only of the others (false).
  bool Read(int32_t k, int32_t y, MapRows& height, MapRows& albedo, std::string& error);
  bool ReadSome(bool inAnyOrder, int32_t k, int32_t y, MapRows& height, MapRows& albedo, std::string& error);

  // Stores buffer row k as row y of r's map.
  void Store(TerrainRenderer& r, int32_t k, int32_t y);

 private:
  uint8_t* Heights(int32_t k);
  uint8_t* Colours(int32_t k);

  std::size_t heightRow_ = 0;
  std::size_t colourRow_ = 0;
  std::unique_ptr<uint16_t[]> heightWords_;
  std::unique_ptr<uint8_t[]> colours_;
};

// Of failures on several threads, the error of the first in the order of the work.
class FirstFailure {
 public:
  bool Record(int64_t at, const std::string& error);  // always false, for `return Record(...)`
  // kDone when `done`; else the first error into `loadError`, kAbandoned when there is none (a
  // stop request ended the work).
  LoadOutcome Outcome(bool done, std::string& loadError) const;

 private:
  std::mutex lock_;
  int64_t at_ = std::numeric_limits<int64_t>::max();
  std::string error_;
};

// Reads every row of both pictures and stores it into the allocated pyramid, in bands of rows.
// Pictures whose rows can be read in any order share the bands out over several threads;
// otherwise the calling thread reads the picture that comes in order from the top of the map
// down while helpers read the other one and store the bands. Between rows the load gives way to
// a stop request (kAbandoned). When reads fail (kFailed), r.loadError names the first row that
// failed in the order the rows are read.
LoadOutcome StoreAllRows(TerrainRenderer& r, MapRows& height, MapRows& albedo);

}  // namespace terrain
