// height_field.cpp -- warped fractal relief, remapped so a fixed share is sea and peaks reach 255.
#include "height_field.h"

#include <algorithm>
#include <cmath>

#include "parallel_rows.h"

namespace generator {

namespace {

// Independent noise patterns of the relief.
enum Layer : uint32_t { kWarpX = 1, kWarpY, kContinent, kMountainMask, kRidges, kValleys, kHills };

float SmoothStep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Unscaled relief at pixel (x, y); larger is higher.
float Relief(const FractalNoise& noise, float x, float y) {
  const int32_t big = noise.LargestCell();
  // Warping the sample point bends coasts and ridges out of the lattice's grid.
  const float qx = x + 70.0f * noise.Smooth(x, y, big / 2, 4, kWarpX);
  const float qy = y + 70.0f * noise.Smooth(x, y, big / 2, 4, kWarpY);

  const float continent = noise.Smooth(qx, qy, big, 5, kContinent);
  // Mountains rise in chains along the crest lines of a broad ridged pattern, on land.
  const float chains = noise.Ridged(qx, qy, big, 2, kMountainMask);
  const float mask = SmoothStep(0.45f, 0.85f, chains) * SmoothStep(-0.1f, 0.25f, continent);
  const float ridges = noise.Ridged(qx, qy, 512, 7, kRidges);
  const float hills = noise.Smooth(qx, qy, 64, 5, kHills);

  float relief = continent + 0.08f * hills + mask * (0.75f * ridges + 0.05f * hills);
  // River valleys follow the zero line of a low noise, cut into the land only.
  const float valley = std::fabs(noise.Smooth(qx, qy, big / 2, 3, kValleys));
  relief -= 0.07f * (1.0f - SmoothStep(0.0f, 0.15f, valley)) * SmoothStep(-0.05f, 0.25f, continent);
  return relief;
}

}  // namespace

uint8_t HeightByte(float elevation) {
  if (elevation < kWaterLevel) return static_cast<uint8_t>(kSeaSurface);
  return static_cast<uint8_t>(std::clamp(std::lround(elevation), 7l, 255l));
}

HeightField GenerateHeights(const FractalNoise& noise, int32_t width, int32_t height) {
  HeightField field{width, height, std::vector<float>(static_cast<std::size_t>(width) * height)};
  ForEachRow(height, [&](int32_t y) {
    float* row = field.elevation.data() + static_cast<std::size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) row[x] = Relief(noise, static_cast<float>(x), static_cast<float>(y));
  });

  // Sea level by rank, so every seed has about the same share of sea.
  std::vector<float> sorted = field.elevation;
  const auto seaRank = sorted.begin() + static_cast<std::ptrdiff_t>(kSeaShare * static_cast<double>(sorted.size()));
  std::nth_element(sorted.begin(), seaRank, sorted.end());
  const float sea = *seaRank;
  const auto [low, high] = std::minmax_element(field.elevation.begin(), field.elevation.end());
  const float landSpan = std::max(*high - sea, 1e-6f);
  const float seaSpan = std::max(sea - *low, 1e-6f);

  ForEachRow(height, [&](int32_t y) {
    float* row = field.elevation.data() + static_cast<std::size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      const float r = row[x];
      if (r >= sea) {
        // Steepening with height: gentle lowlands that still rise from the shore, steep peaks.
        const float t = (r - sea) / landSpan;
        row[x] = kWaterLevel + 248.0f * t * (0.3f + 0.7f * t);
      } else {
        row[x] = kWaterLevel - 0.01f - 60.0f * std::sqrt((sea - r) / seaSpan);
      }
    }
  });
  return field;
}

}  // namespace generator
