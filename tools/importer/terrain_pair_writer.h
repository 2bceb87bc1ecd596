// terrain_pair_writer.h -- height.tga and albedo.tga written so that a reader sees both or neither new.
#pragma once

#include <filesystem>
#include <string>

#include "generate_terrain.h"

namespace importer {

// Writes `directory`/height.tga and albedo.tga, making the folder if needed. Both go to temporary
// names in the folder first and are renamed into place only when both are complete; on failure
// no temporary file is left and `error` says why.
bool WriteTerrainPair(const generator::MapImages& images, const std::filesystem::path& directory, std::string& error);

}  // namespace importer
