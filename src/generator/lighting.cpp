// lighting.cpp -- Lambert shading from the sun, a shadow sweep toward it, and ambient occlusion.
#include "generator/lighting.h"

#include <algorithm>
#include <cmath>

#include "generator/parallel_rows.h"
#include "generator/smooth_step.h"
#include "terrain/view_constants.h"

namespace generator {

namespace {

// The sun as a disc: shadows cast at several elevations around kSunElevation, averaged, so that a
// shadow's edge softens with its distance from what casts it.
constexpr float kSpread[] = {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f};
constexpr int kCount = sizeof kSpread / sizeof kSpread[0];
constexpr float kEdge = 2.0f;  // height units over which a shadow edge fades

// How far a shadow line falls per diagonal step toward the sun, at each elevation of the disc.
float Drop(int i) { return std::tan(kSunElevation + kSpread[i]) * std::sqrt(2.0f); }

// Columns swept together: wide enough to stream, narrow enough to share out.
constexpr int32_t kSweepColumns = 256;

// How much of the sun each pixel of [from, to) sees, 0 to 1, the mean over the disc. The sun's
// heading, -3 pi / 4, lies on the diagonal toward -x and -y, so the ray toward it steps from (x, y)
// to (x - 1, y - 1). Sweeping rows upward carries, per pixel, the highest shadow line passing over
// it. A line that has fallen for LightReachBelow() rows lies below any surface, so the sweep starts
// that far below and needs nothing from further; and since the pixel (x, y) takes its line from
// (x - 1, y - 1), a run of columns that moves one column right per row is a sweep of its own.
std::vector<float> SunVisibility(const ElevationView& f, int32_t from, int32_t to) {
  const int32_t w = f.width;
  const int32_t start = from - LightReachBelow();
  float drop[kCount];
  for (int i = 0; i < kCount; ++i) drop[i] = Drop(i);
  std::vector<float> visibility(static_cast<std::size_t>(to - from) * w);
  const int32_t runs = (w + kSweepColumns - 1) / kSweepColumns;
  ForEachRow(runs, [&](int32_t run) {
    const int32_t first = run * kSweepColumns;
    const int32_t n = std::min(kSweepColumns, w - first);
    std::vector<float> lines(static_cast<std::size_t>(kCount) * n, -1e9f);
    for (int32_t y = start; y < to; ++y) {
      const float* row = f.row(y);
      float* out = y >= from ? visibility.data() + static_cast<std::size_t>(y - from) * w : nullptr;
      int32_t x = static_cast<int32_t>((static_cast<int64_t>(first) + (y - start)) % w);
      for (int32_t i = 0; i < n; ++i, x = x + 1 == w ? 0 : x + 1) {
        const float surface = Surface(row[x]);
        float sum = 0.0f;
        for (int e = 0; e < kCount; ++e) {
          float& line = lines[static_cast<std::size_t>(e) * n + i];
          const float cast = line - drop[e];
          line = std::max(surface, cast);
          sum += 1.0f - SmoothStep(0.0f, kEdge, cast - surface);
        }
        if (out != nullptr) out[x] = sum / kCount;
      }
    }
  });
  return visibility;
}

constexpr int32_t kBlurRadius = kLightReachAbove;
constexpr int32_t kBlurColumns = 32;  // columns summed together down the rows, for the cache

// Mean of the surface over a (2r + 1)-wide box around each pixel of [from, to), wrapping, by
// running sums in each direction.
std::vector<float> BoxMean(const ElevationView& f, int32_t from, int32_t to) {
  const int32_t w = f.width;
  const int32_t r = kBlurRadius;
  const int32_t lines = to - from + 2 * r;
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  std::vector<float> across(static_cast<std::size_t>(lines) * w);
  ForEachRow(lines, [&](int32_t i) {
    const float* in = f.row(from - r + i);
    float* out = across.data() + static_cast<std::size_t>(i) * w;
    double sum = 0.0;
    for (int32_t k = -r; k <= r; ++k) sum += Surface(in[(k % w + w) % w]);
    for (int32_t x = 0; x < w; ++x) {
      out[x] = static_cast<float>(sum) * norm;
      sum += Surface(in[(x + r + 1) % w]) - Surface(in[((x - r) % w + w) % w]);
    }
  });
  std::vector<float> mean(static_cast<std::size_t>(to - from) * w);
  ForEachRow((w + kBlurColumns - 1) / kBlurColumns, [&](int32_t block) {
    const int32_t x0 = block * kBlurColumns;
    const int32_t n = std::min(kBlurColumns, w - x0);
    double sums[kBlurColumns] = {};
    for (int32_t k = 0; k <= 2 * r; ++k) {
      for (int32_t i = 0; i < n; ++i) sums[i] += across[static_cast<std::size_t>(k) * w + x0 + i];
    }
    for (int32_t y = 0; y < to - from; ++y) {
      for (int32_t i = 0; i < n; ++i) {
        mean[static_cast<std::size_t>(y) * w + x0 + i] = static_cast<float>(sums[i]) * norm;
        if (y + 1 < to - from) {
          sums[i] += across[static_cast<std::size_t>(y + 2 * r + 1) * w + x0 + i] -
                     across[static_cast<std::size_t>(y) * w + x0 + i];
        }
      }
    }
  });
  return mean;
}

}  // namespace

int32_t LightReachBelow() {
  // The lowest sun casts the longest shadows; two rows more for the rounding of the sweep.
  return static_cast<int32_t>(std::ceil(255.0f / Drop(0))) + 2;
}

std::vector<float> ComputeLight(const ElevationView& f, int32_t from, int32_t to) {
  const int32_t w = f.width;
  const std::vector<float> visibility = SunVisibility(f, from, to);
  const std::vector<float> mean = BoxMean(f, from, to);

  const float sunX = std::cos(terrain::kSunHeading) * std::cos(kSunElevation);
  const float sunY = std::sin(terrain::kSunHeading) * std::cos(kSunElevation);
  const float sunZ = std::sin(kSunElevation);
  const float flat = kAmbient + kDiffuse * sunZ;

  std::vector<float> light(visibility.size());
  ForEachRow(to - from, [&](int32_t i) {
    const int32_t y = from + i;
    const float* below = f.row(y - 1);
    const float* here = f.row(y);
    const float* above = f.row(y + 1);
    for (int32_t x = 0; x < w; ++x) {
      const std::size_t p = static_cast<std::size_t>(i) * w + x;
      const float surface = Surface(here[x]);
      const float dx = 0.5f * (Surface(here[x + 1 == w ? 0 : x + 1]) - Surface(here[x == 0 ? w - 1 : x - 1]));
      const float dy = 0.5f * (Surface(above[x]) - Surface(below[x]));
      const float lambert = std::max(0.0f, (-dx * sunX - dy * sunY + sunZ) / std::sqrt(dx * dx + dy * dy + 1.0f));
      // Hollows are darker and crests a little brighter than their surroundings.
      const float occlusion = std::clamp(1.0f + 0.015f * (surface - mean[p]), 0.7f, 1.12f);
      light[p] = (kAmbient + kDiffuse * lambert * visibility[p]) / flat * occlusion;
    }
  });
  return light;
}

}  // namespace generator
