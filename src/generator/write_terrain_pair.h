// write_terrain_pair.h -- height.tga and albedo.tga replaced together, or not at all.
#pragma once

#include <filesystem>
#include <string>

#include "generator/map_images.h"

namespace generator {

// Makes `directory` if it is missing and proves that a file can be created in it, so that a long
// generation or import does not end in a folder it can never write. False with `error` naming
// the folder or file and the reason.
bool PrepareTerrainFolder(const std::filesystem::path& directory, std::string& error);

// The calls that put the written pair in place, each false with errno set; a test swaps them to
// make one fail.
struct PairFileCalls {
  bool (*link)(const std::filesystem::path& existing, const std::filesystem::path& name);
  bool (*rename)(const std::filesystem::path& from, const std::filesystem::path& to);  // replaces `to`
};
extern const PairFileCalls kSystemFileCalls;

// Replaces `directory`/height.tga and albedo.tga with `images` (both of images.width x
// images.height), making the folder if needed. Both are written under hidden temporary names in
// the folder and renamed into place only when both are complete and on disk; the earlier height
// map is kept under a hidden name until then and put back if the colour map's rename fails. On
// failure the earlier pair is as it was, no temporary file is left, and `error` names the file
// and the reason. A file size limit fails the write rather than ending the process.
bool WriteTerrainPair(const MapImages& images, const std::filesystem::path& directory, std::string& error,
                      const PairFileCalls& calls = kSystemFileCalls);

}  // namespace generator
