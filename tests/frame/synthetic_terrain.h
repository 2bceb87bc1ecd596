// synthetic_terrain.h -- small deterministic terrains built in memory, as a load would leave them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "terrain/terrain_renderer.h"

namespace frame_test {

// Height (0..255) and colour (0x00RRGGBB) of map point (x, y), 0 <= x < width, 0 <= y < height.
using HeightAt = std::function<uint8_t(int32_t x, int32_t y)>;
using ColourAt = std::function<uint32_t(int32_t x, int32_t y)>;

// How a built terrain keeps its heights: as an 8-bit map, or as the 16-bit map of 32 times them,
// which is the same terrain.
enum class HeightBits { kEight, kSixteen };

// Fills the pyramid of `renderer` from the two functions, derives the coarse levels and allocates
// the render target. Both sides must be multiples of 256.
void BuildTerrain(terrain::TerrainRenderer& renderer, int32_t width, int32_t height, const HeightAt& heightAt,
                  const ColourAt& colourAt, HeightBits bits = HeightBits::kEight);

// Hills, valleys and lakes below the water level, with colour from height and position; periodic
// over width x height, so a map of several periods shows the same ground as one of a single period.
HeightAt RollingHeight(int32_t width, int32_t height);
ColourAt RollingColour(int32_t width, int32_t height);
void BuildRollingTerrain(terrain::TerrainRenderer& renderer, int32_t width, int32_t height,
                         HeightBits bits = HeightBits::kEight);

// Rough ground: every sample a hashed height (0..159) and colour, so spans rise and fall steeply
// and by odd amounts, and many are hidden.
void BuildRoughTerrain(terrain::TerrainRenderer& renderer, int32_t width, int32_t height,
                       HeightBits bits = HeightBits::kEight);

// Writes the terrain of the two functions as height.tga and albedo.tga into `folder`, to be loaded
// as any map is.
void WriteTerrainPictures(const std::filesystem::path& folder, int32_t width, int32_t height, const HeightAt& heightAt,
                          const ColourAt& colourAt);

// Ground of one height and colour everywhere.
void BuildFlatTerrain(terrain::TerrainRenderer& renderer, uint8_t height, uint32_t colour);

}  // namespace frame_test
