// height_mapping.cpp -- robust percentiles of the land, and the linear map around the coast.
#include "height_mapping.h"

#include <algorithm>
#include <cmath>

namespace importer {

namespace {

// The index is truncated: 301 values at 0.005 give 1.5, so index 1, the second lowest. `values`
// must not be empty, as size() - 1 would wrap around.
float Percentile(std::vector<float>& values, double fraction) {
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace

// Sea points only set the flag, so the extremes and samples describe land alone. A NaN fails the
// comparison and would count as land, so callers sort it out first.
void LandStatistics::Add(float metres, float seaLevel, bool sampled) {
  if (metres <= seaLevel) {
    sea = true;
    return;
  }
  lowest = std::min(lowest, metres);
  highest = std::max(highest, metres);
  if (sampled) samples.push_back(metres);
}

void LandStatistics::Merge(const LandStatistics& other) {
  sea = sea || other.sea;
  lowest = std::min(lowest, other.lowest);
  highest = std::max(highest, other.highest);
  samples.insert(samples.end(), other.samples.begin(), other.samples.end());
}

float HeightScale::ViewerHeight(float metres) const {
  if (metres <= seaLevel) {
    // With sea level 0 and 10 m per step, 0 m gives 6, -20 m gives 4, and -60 m or deeper gives 0.
    return std::clamp(kFirstLandHeight - 1.0f + (metres - seaLevel) / metresPerStep, 0.0f, kFirstLandHeight - 1.0f);
  }
  return std::clamp(kFirstLandHeight + (metres - base) / metresPerStep, kFirstLandHeight, top);
}

HeightScale StretchedScale(LandStatistics& land, float seaLevel, float exaggerate) {
  HeightScale scale;
  scale.seaLevel = seaLevel;
  scale.base = seaLevel;
  if (land.samples.empty()) return scale;
  // Without sea, a percentile keeps a few stray low points from using up the range; ViewerHeight
  // holds them at 7.
  if (!land.sea) scale.base = Percentile(land.samples, 0.005);
  // A range of 2480 m over 248 steps gives 10 m per step; `exaggerate` 2 makes it 5.
  const float range = Percentile(land.samples, 0.999) - scale.base;
  // A flat land keeps a metre per step rather than dividing by nothing.
  scale.metresPerStep = (range > 0.0f ? range / (kTopByteHeight - kFirstLandHeight) : 1.0f) / exaggerate;
  return scale;
}

HeightScale TrueScale(const LandStatistics& land, float seaLevel, double cellMetres, float exaggerate) {
  HeightScale scale;
  scale.seaLevel = seaLevel;
  // `lowest` is still infinite when no land was seen.
  scale.base = land.sea || !std::isfinite(land.lowest) ? seaLevel : land.lowest;
  scale.metresPerStep = static_cast<float>(cellMetres / exaggerate);
  scale.top = kTopWordHeight;
  return scale;
}

uint16_t StoredHeight(float viewerHeight, bool sixteenBits) {
  if (!sixteenBits) return static_cast<uint16_t>(std::lround(viewerHeight));
  // Sea below 7 stays below 7 * 32 however it rounds.
  const long v = std::lround(viewerHeight * 32.0f);
  // 6.99 * 32 rounds to 224, which is already land, so it is held at 223.
  return static_cast<uint16_t>(viewerHeight < kFirstLandHeight ? std::min(v, 7l * 32 - 1)
                                                               : std::clamp(v, 7l * 32, 65535l));
}

}  // namespace importer
