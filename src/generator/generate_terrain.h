// generate_terrain.h -- from a size and a seed to the two map images, whole or band by band.
#pragma once

#include <cstdint>
#include <functional>

#include "generator/map_images.h"

namespace generator {

// How far the work has come: `stage` names it ("heights", then "light"), `done` is the share of
// the whole, 0 to 1. Returning false stops the work.
using GenerateProgress = std::function<bool(const char* stage, double done)>;

// Makes the landscape of width x height (positive multiples of 256) band by band, from the map's
// top row down, and hands each band to `sink`, whose false stops the work. The memory used stays
// bounded whatever the height: a few hundred rows at a time. With `sixteenBits` the heights are
// those of a 16-bit map (32 per height unit), else bytes. True when every band was taken.
bool GenerateBands(int32_t width, int32_t height, uint64_t seed, bool sixteenBits,
                   const std::function<bool(MapBand& band)>& sink, const GenerateProgress& progress = {});

// The whole 8-bit map in memory; empty (width and height 0) when `progress` stopped it.
MapImages GenerateTerrain(int32_t width, int32_t height, uint64_t seed, const GenerateProgress& progress = {});

}  // namespace generator
