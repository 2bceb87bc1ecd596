// height_field.cpp -- warped fractal relief, remapped so a fixed share is sea and peaks reach 255.
#include "generator/height_field.h"

#include <algorithm>
#include <cmath>

#include "generator/parallel_rows.h"
#include "generator/smooth_step.h"

namespace generator {

namespace {

// Independent noise patterns of the relief.
enum Layer : uint32_t { kWarpX = 1, kWarpY, kContinent, kChains, kRidges, kValleys, kHills };

// The slowly varying part of the relief, per coarse grid point: the warp of the sample point
// and the broad patterns read at the warped point.
enum Broad {
  kShiftX,
  kShiftY,
  kContinentLevel,
  kChainLevel,
  kValleyLevel,
  kRidgeSum,
  kRidgeWeight,
  kHillSum,
  kBroadCount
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
float ReliefAt(const FractalNoise& noise, const CoarseRow& broad, int32_t x, int32_t y) {
  float b[kBroadCount];
  broad.Sample(x, b);
  const float qx = static_cast<float>(x) + b[kShiftX];
  const float qy = static_cast<float>(y) + b[kShiftY];
  const float continent = b[kContinentLevel];
  const float mask = SmoothStep(0.45f, 0.85f, b[kChainLevel]) * SmoothStep(-0.1f, 0.25f, continent);
  const float ridges = noise.RidgedValue(kRidgeCell, kRidgeOctaves,
                                         noise.RidgedOctaves(qx, qy, kRidgeCell, kBroadRidgeOctaves, kRidgeOctaves,
                                                             kRidges, {b[kRidgeSum], b[kRidgeWeight]}));
  const float hills =
      noise.SmoothValue(kHillCell, kHillOctaves,
                        b[kHillSum] + noise.SmoothOctaves(qx, qy, kHillCell, kBroadHillOctaves, kHillOctaves, kHills));

  float relief = continent + 0.08f * hills + mask * (0.75f * ridges + 0.05f * hills);
  // River valleys follow the zero line of a low noise, cut into the land only.
  const float valley = std::fabs(b[kValleyLevel]);
  relief -= 0.07f * (1.0f - SmoothStep(0.0f, 0.15f, valley)) * SmoothStep(-0.05f, 0.25f, continent);
  return relief;
}

// The counts of relief values in fine bins over a range the relief stays well inside (values
// beyond it count in the end bins), with the exact lowest and highest. The bins are a
// hundred-thousandth of the land's span, far finer than a height step.
struct ReliefHistogram {
  static constexpr float kLow = -4.0f;
  static constexpr float kHigh = 4.0f;
  static constexpr int32_t kBins = 1 << 18;

  std::vector<uint64_t> counts;
  float low = INFINITY;
  float high = -INFINITY;

  static double BinWidth() { return (double{kHigh} - kLow) / kBins; }
  void Add(const float* values, int32_t count) {
    if (counts.empty()) counts.assign(kBins, 0);
    for (int32_t i = 0; i < count; ++i) {
      const double at = (double{values[i]} - kLow) / BinWidth();
      ++counts[static_cast<std::size_t>(std::clamp(at, 0.0, double{kBins - 1}))];
      low = std::min(low, values[i]);
      high = std::max(high, values[i]);
    }
  }
  void Merge(const ReliefHistogram& other) {
    if (other.counts.empty()) return;
    if (counts.empty()) counts.assign(kBins, 0);
    for (int32_t b = 0; b < kBins; ++b) counts[b] += other.counts[b];
    low = std::min(low, other.low);
    high = std::max(high, other.high);
  }
  // The value of the given rank (0 for the lowest), interpolated within its bin.
  float ValueOfRank(uint64_t rank) const {
    uint64_t below = 0;
    for (int32_t b = 0; b < kBins; ++b) {
      if (below + counts[b] > rank) {
        const double within = (static_cast<double>(rank - below) + 0.5) / static_cast<double>(counts[b]);
        return std::clamp(static_cast<float>(kLow + (b + within) * BinWidth()), low, high);
      }
      below += counts[b];
    }
    return high;
  }
};

}  // namespace

Relief::Relief(const FractalNoise& noise, int32_t width, int32_t height)
    : noise_(noise),
      width_(width),
      broad_(width, height, kBroadCount, [&noise](float x, float y, float* out) { BroadRelief(noise, x, y, out); }) {}

void Relief::Row(int32_t y, float* out) const {
  const CoarseRow broadRow = broad_.Row(y);
  for (int32_t x = 0; x < width_; ++x) out[x] = ReliefAt(noise_, broadRow, x, y);
}

float ReliefScale::Elevation(float r) const {
  if (r >= sea) {
    const float t = (r - sea) / landSpan;
    return kWaterLevel + 248.0f * t * (0.3f + 0.7f * t);
  }
  return kWaterLevel - 0.01f - 60.0f * std::sqrt((sea - r) / seaSpan);
}

ReliefScale MeasureRelief(Relief& relief, int32_t width, int32_t height, int32_t bandRows,
                          const std::function<bool(double done)>& proceed) {
  const int32_t threads = ToolThreadCount();
  std::vector<ReliefHistogram> histograms(static_cast<std::size_t>(threads));
  std::vector<std::vector<float>> rows(static_cast<std::size_t>(threads));
  for (int32_t from = 0; from < height; from += bandRows) {
    const int32_t to = std::min(from + bandRows, height);
    relief.Prepare(from, to);
    ForEachRowOnThreads(to - from, threads, [&](int32_t i, int32_t thread) {
      std::vector<float>& own = rows[static_cast<std::size_t>(thread)];
      own.resize(static_cast<std::size_t>(width));
      float* row = own.data();
      relief.Row(from + i, row);
      histograms[static_cast<std::size_t>(thread)].Add(row, width);
    });
    if (proceed && !proceed(static_cast<double>(to) / height)) return {};
  }
  for (std::size_t t = 1; t < histograms.size(); ++t) histograms[0].Merge(histograms[t]);
  const ReliefHistogram& all = histograms[0];
  // Sea level by rank, so every seed has about the same share of sea.
  const uint64_t points = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  ReliefScale scale;
  scale.sea = all.ValueOfRank(static_cast<uint64_t>(kSeaShare * static_cast<double>(points)));
  scale.landSpan = std::max(all.high - scale.sea, 1e-6f);
  scale.seaSpan = std::max(scale.sea - all.low, 1e-6f);
  return scale;
}

ElevationView HeightField::View() const {
  return {width, height, [this](int32_t y) {
            return elevation.data() + static_cast<std::size_t>((y % height + height) % height) * width;
          }};
}

HeightField GenerateHeights(const FractalNoise& noise, int32_t width, int32_t height) {
  Relief relief(noise, width, height);
  const ReliefScale scale = MeasureRelief(relief, width, height, height, {});
  HeightField field{width, height, std::vector<float>(static_cast<std::size_t>(width) * height)};
  ForEachRow(height, [&](int32_t y) {
    float* row = field.elevation.data() + static_cast<std::size_t>(y) * width;
    relief.Row(y, row);
    for (int32_t x = 0; x < width; ++x) row[x] = scale.Elevation(row[x]);
  });
  return field;
}

uint8_t HeightByte(float elevation) {
  if (elevation < kWaterLevel) return static_cast<uint8_t>(kSeaSurface);
  return static_cast<uint8_t>(std::clamp(std::lround(elevation), 7l, 255l));
}

uint16_t HeightWord(float elevation) {
  if (elevation < kWaterLevel) return static_cast<uint16_t>(kSeaSurface * 32.0f);
  return static_cast<uint16_t>(std::clamp(std::lround(elevation * 32.0f), 7l * 32, 255l * 32));
}

}  // namespace generator
