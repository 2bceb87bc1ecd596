// height_mapping.h -- metres to the viewer's heights: the sea below 7, the land from 7 to 255.
#pragma once

#include <cstdint>

#include "generator/height_field.h"
#include "raster.h"

namespace importer {

// The viewer draws heights below this as water.
constexpr float kFirstLandHeight = generator::kWaterLevel;
constexpr float kTopHeight = 255.0f;

// Heights count from `base` (the sea level when the map has sea, else the land's low end) in
// steps of `metresPerStep`; the sea falls below kFirstLandHeight with the same step.
struct HeightScale {
  float seaLevel = 0.0f;
  float base = 0.0f;
  float metresPerStep = 1.0f;

  // Continuous viewer height of `metres`: monotone, sea in [0, 7), land in [7, 255].
  float ViewerHeight(float metres) const;
};

// Stretches the land's own range, from the sea (or its 0.5th percentile when there is no sea)
// to its 99.9th percentile, over heights 7 to 255, then multiplies the steps above the base by
// `exaggerate`.
HeightScale ChooseHeightScale(const Heights& metres, float seaLevel, float exaggerate);

// ViewerHeight of every point.
Heights ToViewerHeights(const Heights& metres, const HeightScale& scale);

// A viewer height rounded to the byte the height map holds, keeping sea below 7.
uint8_t HeightByte(float viewerHeight);

}  // namespace importer
