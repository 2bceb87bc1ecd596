// write_terrain_pair.h -- a terrain's files (the height map, albedo.tga and an optional side file)
// replaced together, or not at all; written whole or band by band. Any one small file replaced
// whole the same way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "generator/map_images.h"

namespace generator {

// Makes `directory` if it is missing and proves that a file can be created in it, so that a long
// generation or import does not end in a folder it can never write. False with `error` naming
// the folder or file and the reason.
bool PrepareTerrainFolder(const std::filesystem::path& directory, std::string& error);

// The calls that put the written files in place, each false with errno set; a test swaps them to
// make one fail.
struct PairFileCalls {
  bool (*link)(const std::filesystem::path& existing, const std::filesystem::path& name);
  bool (*rename)(const std::filesystem::path& from, const std::filesystem::path& to);  // replaces `to`
};
extern const PairFileCalls kSystemFileCalls;

// The classic 8-bit height.tga, or a 16-bit greyscale height.png (a value v is the height v / 32).
enum class HeightDepth { kEight, kSixteen };
const char* HeightFileName(HeightDepth depth);

// Writes a terrain into `directory` band by band. Every file is written under a hidden temporary
// name in the folder and renamed into place only when all are complete and on disk; the files
// they replace are kept under hidden names until then and put back if a rename fails. Of the
// other terrain files, the height map of the other kind and a side file the new terrain lacks are
// removed with the same care, so that the folder never mixes two terrains once done. On failure
// the earlier terrain is as it was, no temporary file is left (once the writer is gone), and
// `error` names the file and the reason. A file size limit fails the write rather than ending the
// process.
class TerrainPairWriter {
 public:
  TerrainPairWriter(const std::filesystem::path& directory, int32_t width, int32_t height, HeightDepth depth,
                    const PairFileCalls& calls = kSystemFileCalls);
  TerrainPairWriter(const TerrainPairWriter&) = delete;
  TerrainPairWriter& operator=(const TerrainPairWriter&) = delete;
  ~TerrainPairWriter();

  // Makes the folder if needed and creates the files under their temporary names.
  bool Start(std::string& error);
  // The next band, from the map's top down: each ends at the row where the one before began. Its
  // heights are bytes for an 8-bit map.
  bool Write(const MapBand& band, std::string& error);
  // A small text file that belongs with the terrain (its georeference), written by Finish.
  void AddSideFile(const char* name, std::string contents);
  // Once every row is written: puts the terrain in place.
  bool Finish(std::string& error);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole of an 8-bit map in memory: `directory`/height.tga and albedo.tga, as above.
bool WriteTerrainPair(const MapImages& images, const std::filesystem::path& directory, std::string& error,
                      const PairFileCalls& calls = kSystemFileCalls);

// Replaces one `file` with `contents` the same way: written under a hidden name beside it, on disk,
// then renamed over it, so a reader finds the old file or the new one, never part of one. The
// folder must exist. False with `error` naming the file and the reason; nothing is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents, std::string& error);

}  // namespace generator
