// lighting.cpp -- Lambert shading from the sun, a shadow sweep toward it, and ambient occlusion.
#include "generator/lighting.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "generator/parallel_rows.h"
#include "generator/smooth_step.h"
#include "terrain/view_constants.h"

namespace generator {

namespace {

std::vector<float> Surface(const HeightField& f) {
  std::vector<float> s(f.elevation.size());
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::max(f.elevation[i], kSeaSurface);
  return s;
}

// How much of the sun, seen at `elevation`, each pixel sees, 0 to 1. The sun's heading, -3 pi / 4,
// lies on the diagonal toward -x and -y, so the ray toward it steps from (x, y) to (x - 1, y - 1).
// Sweeping rows upward carries, per pixel, the highest shadow line passing over it; the map wraps,
// so the sweep goes round until every shadow has run out.
std::vector<float> SunVisibility(const HeightField& f, const std::vector<float>& surface, float elevation) {
  const int32_t w = f.width;
  const int32_t h = f.height;
  const float drop = std::tan(elevation) * std::sqrt(2.0f);  // per diagonal step
  const int32_t reach = static_cast<int32_t>(std::ceil(255.0f / drop));
  const int32_t passes = reach / h + 2;
  constexpr float kEdge = 2.0f;  // height units over which a shadow edge fades

  std::vector<float> visibility(surface.size(), 1.0f);
  std::vector<float> previous(static_cast<std::size_t>(w), -1e9f);
  std::vector<float> current(static_cast<std::size_t>(w));
  for (int32_t pass = 0; pass < passes; ++pass) {
    const bool last = pass + 1 == passes;
    for (int32_t y = 0; y < h; ++y) {
      const float* row = surface.data() + static_cast<std::size_t>(y) * w;
      for (int32_t x = 0; x < w; ++x) {
        const float line = previous[static_cast<std::size_t>(x == 0 ? w - 1 : x - 1)] - drop;
        current[static_cast<std::size_t>(x)] = std::max(row[x], line);
        if (last) visibility[static_cast<std::size_t>(y) * w + x] = 1.0f - SmoothStep(0.0f, kEdge, line - row[x]);
      }
      previous.swap(current);
    }
  }
  return visibility;
}

// The sun as a disc: shadows cast at several elevations around kSunElevation, averaged, so that a
// shadow's edge softens with its distance from what casts it.
std::vector<float> SoftSunVisibility(const HeightField& f, const std::vector<float>& surface) {
  constexpr float kSpread[] = {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f};
  constexpr int kCount = sizeof kSpread / sizeof kSpread[0];
  std::vector<float> each[kCount];
  std::vector<std::thread> threads;
  for (int i = 0; i < kCount; ++i) {
    threads.emplace_back([&, i] { each[i] = SunVisibility(f, surface, kSunElevation + kSpread[i]); });
  }
  for (std::thread& t : threads) t.join();
  std::vector<float> mean(surface.size());
  for (std::size_t p = 0; p < mean.size(); ++p) {
    float sum = 0.0f;
    for (const std::vector<float>& v : each) sum += v[p];
    mean[p] = sum / kCount;
  }
  return mean;
}

// Mean of the surface over a (2r + 1)-wide box, wrapping, by running sums in each direction.
std::vector<float> BoxBlur(const std::vector<float>& s, int32_t w, int32_t h, int32_t r) {
  std::vector<float> across(s.size());
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  ForEachRow(h, [&](int32_t y) {
    const float* in = s.data() + static_cast<std::size_t>(y) * w;
    float* out = across.data() + static_cast<std::size_t>(y) * w;
    double sum = 0.0;
    for (int32_t i = -r; i <= r; ++i) sum += in[(i % w + w) % w];
    for (int32_t x = 0; x < w; ++x) {
      out[x] = static_cast<float>(sum) * norm;
      sum += in[(x + r + 1) % w] - in[((x - r) % w + w) % w];
    }
  });
  std::vector<float> result(s.size());
  ForEachRow(w, [&](int32_t x) {
    double sum = 0.0;
    for (int32_t i = -r; i <= r; ++i) sum += across[static_cast<std::size_t>((i % h + h) % h) * w + x];
    for (int32_t y = 0; y < h; ++y) {
      result[static_cast<std::size_t>(y) * w + x] = static_cast<float>(sum) * norm;
      sum += across[static_cast<std::size_t>((y + r + 1) % h) * w + x] -
             across[static_cast<std::size_t>(((y - r) % h + h) % h) * w + x];
    }
  });
  return result;
}

}  // namespace

std::vector<float> ComputeLight(const HeightField& f) {
  const int32_t w = f.width;
  const int32_t h = f.height;
  const std::vector<float> surface = Surface(f);
  const std::vector<float> visibility = SoftSunVisibility(f, surface);
  const std::vector<float> mean = BoxBlur(surface, w, h, 12);

  const float sunX = std::cos(terrain::kSunHeading) * std::cos(kSunElevation);
  const float sunY = std::sin(terrain::kSunHeading) * std::cos(kSunElevation);
  const float sunZ = std::sin(kSunElevation);
  const float flat = kAmbient + kDiffuse * sunZ;

  std::vector<float> light(surface.size());
  ForEachRow(h, [&](int32_t y) {
    const auto at = [&](int32_t x, int32_t yy) {
      return surface[static_cast<std::size_t>((yy + h) % h) * w + static_cast<std::size_t>((x + w) % w)];
    };
    for (int32_t x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const float dx = 0.5f * (at(x + 1, y) - at(x - 1, y));
      const float dy = 0.5f * (at(x, y + 1) - at(x, y - 1));
      const float lambert = std::max(0.0f, (-dx * sunX - dy * sunY + sunZ) / std::sqrt(dx * dx + dy * dy + 1.0f));
      // Hollows are darker and crests a little brighter than their surroundings.
      const float occlusion = std::clamp(1.0f + 0.015f * (surface[i] - mean[i]), 0.7f, 1.12f);
      light[i] = (kAmbient + kDiffuse * lambert * visibility[i]) / flat * occlusion;
    }
  });
  return light;
}

}  // namespace generator
