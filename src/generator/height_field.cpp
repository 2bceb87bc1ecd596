// height_field.cpp -- warped fractal relief, remapped so a fixed share is sea and peaks reach 255.
#include "generator/height_field.h"

#include <algorithm>
#include <cmath>

#include "generator/coarse_field.h"
#include "generator/parallel_rows.h"
#include "generator/smooth_step.h"

namespace generator {

namespace {

// Independent noise patterns of the relief.
enum Layer : uint32_t { kWarpX = 1, kWarpY, kContinent, kChains, kRidges, kValleys, kHills };

// The slowly varying part of the relief, per coarse grid point: the warp of the sample point
// and the broad patterns read at the warped point.
enum Broad {
  kShiftX, kShiftY, kContinentLevel, kChainLevel, kValleyLevel, kRidgeSum, kRidgeWeight, kHillSum, kBroadCount
};

// The mountains' ridged pattern: its cells from 512 pixels down, the first four on the coarse grid.
constexpr int32_t kRidgeCell = 512;
constexpr int kRidgeOctaves = 7;
constexpr int kBroadRidgeOctaves = 4;
// The rolling hills: cells from 64 pixels down, the first two on the coarse grid.
constexpr int32_t kHillCell = 64;
constexpr int kHillOctaves = 5;
constexpr int kBroadHillOctaves = 2;

void BroadRelief(const FractalNoise& noise, float x, float y, float* out) {
  const int32_t big = noise.LargestCell();
  // Warping the sample point bends coasts and ridges out of the lattice's grid.
  out[kShiftX] = 70.0f * noise.Smooth(x, y, big / 2, 4, kWarpX);
  out[kShiftY] = 70.0f * noise.Smooth(x, y, big / 2, 4, kWarpY);
  const float qx = x + out[kShiftX];
  const float qy = y + out[kShiftY];
  out[kContinentLevel] = noise.Smooth(qx, qy, big, 5, kContinent);
  // Mountains rise in chains along the crest lines of a broad ridged pattern.
  out[kChainLevel] = noise.Ridged(qx, qy, big, 2, kChains);
  out[kValleyLevel] = noise.Smooth(qx, qy, big / 2, 3, kValleys);
  const FractalNoise::RidgedPart ridges = noise.RidgedOctaves(qx, qy, kRidgeCell, 0, kBroadRidgeOctaves, kRidges, {});
  out[kRidgeSum] = ridges.sum;
  out[kRidgeWeight] = ridges.weight;
  out[kHillSum] = noise.SmoothOctaves(qx, qy, kHillCell, 0, kBroadHillOctaves, kHills);
}

// Unscaled relief at pixel (x, y); larger is higher.
float Relief(const FractalNoise& noise, const CoarseRow& broad, int32_t x, int32_t y) {
  float b[kBroadCount];
  broad.Sample(x, b);
  const float qx = static_cast<float>(x) + b[kShiftX];
  const float qy = static_cast<float>(y) + b[kShiftY];
  const float continent = b[kContinentLevel];
  const float mask = SmoothStep(0.45f, 0.85f, b[kChainLevel]) * SmoothStep(-0.1f, 0.25f, continent);
  const float ridges = noise.RidgedValue(
      kRidgeCell, kRidgeOctaves,
      noise.RidgedOctaves(qx, qy, kRidgeCell, kBroadRidgeOctaves, kRidgeOctaves, kRidges, {b[kRidgeSum], b[kRidgeWeight]}));
  const float hills = noise.SmoothValue(
      kHillCell, kHillOctaves,
      b[kHillSum] + noise.SmoothOctaves(qx, qy, kHillCell, kBroadHillOctaves, kHillOctaves, kHills));

  float relief = continent + 0.08f * hills + mask * (0.75f * ridges + 0.05f * hills);
  // River valleys follow the zero line of a low noise, cut into the land only.
  const float valley = std::fabs(b[kValleyLevel]);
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
  const CoarseField broad(width, height, kBroadCount,
                          [&](float x, float y, float* out) { BroadRelief(noise, x, y, out); });
  ForEachRow(height, [&](int32_t y) {
    float* row = field.elevation.data() + static_cast<std::size_t>(y) * width;
    const CoarseRow broadRow = broad.Row(y);
    for (int32_t x = 0; x < width; ++x) row[x] = Relief(noise, broadRow, x, y);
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
