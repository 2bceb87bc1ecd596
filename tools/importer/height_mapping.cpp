// height_mapping.cpp -- robust percentiles of the land, and the linear map around the coast.
#include "height_mapping.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace importer {

namespace {

float Percentile(std::vector<float>& values, double fraction) {
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace

float HeightScale::ViewerHeight(float metres) const {
  if (metres <= seaLevel) {
    return std::clamp(kFirstLandHeight - 1.0f + (metres - seaLevel) / metresPerStep, 0.0f, kFirstLandHeight - 1.0f);
  }
  return std::clamp(kFirstLandHeight + (metres - base) / metresPerStep, kFirstLandHeight, kTopHeight);
}

HeightScale ChooseHeightScale(const Heights& metres, float seaLevel, float exaggerate) {
  std::vector<float> land;
  land.reserve(metres.values.size());
  for (float v : metres.values) {
    if (v > seaLevel) land.push_back(v);
  }
  HeightScale scale;
  scale.seaLevel = seaLevel;
  scale.base = seaLevel;
  if (land.empty()) return scale;
  if (land.size() == metres.values.size()) scale.base = Percentile(land, 0.005);
  const float top = Percentile(land, 0.999);
  const float range = top - scale.base;
  const float steps = kTopHeight - kFirstLandHeight;
  // A flat land keeps a metre per step rather than dividing by nothing.
  scale.metresPerStep = (range > 0.0f ? range / steps : 1.0f) / exaggerate;
  return scale;
}

Heights ToViewerHeights(const Heights& metres, const HeightScale& scale) {
  Heights viewer(metres.width, metres.height, 1);
  std::transform(metres.values.begin(), metres.values.end(), viewer.values.begin(),
                 [&](float m) { return scale.ViewerHeight(m); });
  return viewer;
}

uint8_t HeightByte(float viewerHeight) { return static_cast<uint8_t>(std::lround(viewerHeight)); }

}  // namespace importer
