// default_terrain.h -- the terrain --default flies over, made in its folder on first use.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace display {
struct Display;
}

namespace app {

// As `make run` makes it.
constexpr int32_t kDefaultTerrainSide = 2048;
constexpr uint64_t kDefaultTerrainSeed = 1;

enum class MakeOutcome { kPresent, kMade, kFailed, kAbandoned };

// Render thread. When `folder` lacks height.tga or albedo.tga, generates both there, telling its
// progress in `display`'s status text, and gives way within a band of rows once `stop` is set. kFailed
// comes with `error` naming the folder or file and the reason.
MakeOutcome MakeDefaultTerrainIfMissing(const std::filesystem::path& folder, const std::atomic<bool>& stop,
                                        display::Display& display, std::string& error);

}  // namespace app
