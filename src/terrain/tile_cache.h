// tile_cache.h -- the pyramid of a large map kept in a cache file: built once for a pair of
// pictures, then mapped into memory, so that the system pages tiles in as the camera reaches them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/mapped_file.h"
#include "platform/read_only_file.h"
#include "terrain/terrain_renderer.h"

namespace terrain {

// What a cached pyramid is made from, and how: the two pictures, where they are and as they are
// now, the map's size and its kind of heights.
struct PairIdentity {
  std::filesystem::path heightPath;  // absolute, with no links
  std::filesystem::path albedoPath;
  platform::FileIdentity height;
  platform::FileIdentity albedo;
  int32_t mapWidth = 0;
  int32_t mapHeight = 0;
  bool fineHeights = false;
};

// The cache file of a pair in `folder`. Its name comes from the two pictures' paths, not from
// their versions, so that the new cache of a pair made again replaces the old one.
std::filesystem::path TileCachePath(const std::filesystem::path& folder, const PairIdentity& pair);

// The pyramid cached in the file at `path`, mapped for reading, when it can be trusted for `pair`:
// its header is whole and its checksum holds, it names this pair as it is now, and the file is as
// long as the map's layout needs. Otherwise null, and `why` says what was found there: "none
// yet", "cut short", "damaged", "made by another version", "from another pair" or "stale".
std::unique_ptr<PyramidMemory> OpenTileCache(const std::filesystem::path& path, const PairIdentity& pair,
                                             std::string& why);

// A new cache file for a pair, whose pyramid is being written into it; it has no name until Keep.
class NewTileCache {
 public:
  // Makes the file in `folder` (which must exist) with room for the pair's pyramid. False with
  // `problem` when it cannot, a full disk among the reasons.
  bool Create(const std::filesystem::path& folder, const PairIdentity& pair, std::string& problem);

  // Writes `bytes` of the pyramid at `offset` into it (as LayOutPyramid counts); several threads
  // may write at once.
  bool Write(uint64_t offset, const void* data, std::size_t bytes, std::string& problem) const;

  // Once the whole pyramid is written: writes the header, puts the file on the disk and gives it
  // its name in `folder`, replacing an older cache of the pair.
  bool Keep(const std::filesystem::path& folder, std::string& problem);

  // The pyramid written, mapped for reading whether the file was kept or not; null with `problem`
  // when it cannot be mapped.
  std::unique_ptr<PyramidMemory> Map(std::string& problem) const;

 private:
  platform::NewFile file_;
  PairIdentity pair_;
};

}  // namespace terrain
