// height_mapping.h -- metres to the viewer's heights: the sea below 7, the land from 7 up, at true
// scale in a 16-bit map or stretched over 7 to 255 in an 8-bit one.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "generator/height_field.h"

namespace importer {

// The viewer draws heights below this as water.
constexpr float kFirstLandHeight = generator::kWaterLevel;
// The highest height each kind of map holds: a byte, or a 16-bit value of 32 per unit.
constexpr float kTopByteHeight = 255.0f;
constexpr float kTopWordHeight = 65535.0f / 32.0f;

// What the first pass learns of the heights: whether there is sea, the land's lowest and highest
// points, and the land's heights at a regular sample of points, for its percentiles.
struct LandStatistics {
  bool sea = false;
  float lowest = INFINITY;
  float highest = -INFINITY;
  std::vector<float> samples;

  void Add(float metres, float seaLevel, bool sampled);
  void Merge(const LandStatistics& other);
};

// Heights count from `base` (the sea level when the map has sea, else the land's low end) in
// steps of `metresPerStep`; the sea falls below kFirstLandHeight with the same step.
struct HeightScale {
  float seaLevel = 0.0f;
  float base = 0.0f;
  float metresPerStep = 1.0f;
  float top = kTopByteHeight;

  // Continuous viewer height of `metres`: monotone, sea in [0, 7), land in [7, top].
  float ViewerHeight(float metres) const;
  // Whether the land at `metres` lies above `top`, and is held at it.
  bool Clips(float metres) const {
    return metres > seaLevel && metres - base > (top - kFirstLandHeight) * metresPerStep;
  }
};

// The land's own range, from the sea (or its 0.5th percentile when there is no sea) to its 99.9th
// percentile, over heights 7 to 255, then the steps above the base multiplied by `exaggerate`.
// The samples are reordered.
HeightScale StretchedScale(LandStatistics& land, float seaLevel, float exaggerate);

// One height unit for every `cellMetres` (a map step on the ground) divided by `exaggerate`, from
// the sea level, or from the land's lowest point when there is no sea; up to kTopWordHeight.
HeightScale TrueScale(const LandStatistics& land, float seaLevel, double cellMetres, float exaggerate);

// A viewer height as the height map stores it: rounded to a byte, or to a 16-bit value of 32 per
// height unit; the sea stays below 7 in both.
uint16_t StoredHeight(float viewerHeight, bool sixteenBits);

}  // namespace importer
