// surface_colour.cpp -- materials chosen by height, slope and a moisture pattern, blended softly.
#include "generator/surface_colour.h"

#include <algorithm>
#include <cmath>

#include "generator/coarse_field.h"
#include "generator/parallel_rows.h"
#include "generator/smooth_step.h"

namespace generator {

namespace {

enum Layer : uint32_t { kMoisture = 20, kSnowLine, kRockiness, kGrain };

struct Colour {
  float r;
  float g;
  float b;
};

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Tiny per-pixel variation, fixed by position, for the grain of grass, tree crowns and scree.
float Speckle(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f - 0.5f;
}

constexpr Colour kDeepWater{12, 38, 72};
constexpr Colour kShallowWater{40, 112, 118};
constexpr Colour kWetSand{160, 146, 108};
constexpr Colour kSand{206, 190, 142};
constexpr Colour kDryGrass{128, 138, 68};
constexpr Colour kGrass{88, 128, 52};
constexpr Colour kForest{36, 68, 34};
constexpr Colour kRock{118, 108, 98};
constexpr Colour kDarkRock{82, 78, 74};
constexpr Colour kSnow{236, 240, 246};

// The slowly varying patterns of the colour map, on the coarse grid.
enum Broad { kMoistureLevel, kSnowLineLevel, kRockinessLevel, kBroadCount };

void BroadPatterns(const FractalNoise& noise, float x, float y, float* out) {
  out[kMoistureLevel] = 0.5f + 0.5f * noise.Smooth(x, y, 256, 4, kMoisture);
  out[kSnowLineLevel] = 185.0f + 18.0f * noise.Smooth(x, y, 128, 2, kSnowLine);
  out[kRockinessLevel] = noise.Smooth(x, y, 64, 2, kRockiness);
}

// The material at pixel x of a row, from the elevations of the rows below, at and above it.
Colour Material(const float* below, const float* here, const float* above, int32_t width, const CoarseRow& broad,
                int32_t x, int32_t y) {
  const float e = here[x];
  if (e < kWaterLevel) {
    // Water shades from turquoise over the shelf to deep blue.
    const float depth = SmoothStep(0.0f, 35.0f, kWaterLevel - e);
    return Mix(kShallowWater, kDeepWater, depth);
  }
  const float dx = 0.5f * (Surface(here[x + 1 == width ? 0 : x + 1]) - Surface(here[x == 0 ? width - 1 : x - 1]));
  const float dy = 0.5f * (Surface(above[x]) - Surface(below[x]));
  const float slope = std::sqrt(dx * dx + dy * dy);
  float b[kBroadCount];
  broad.Sample(x, b);
  const float moisture = b[kMoistureLevel];
  const float grain = Speckle(x, y);

  Colour c = Mix(kDryGrass, kGrass, SmoothStep(0.25f, 0.6f, moisture - 0.002f * e));
  // Forest on moist, not too steep ground below the tree line; crowns make it grainy.
  const float forest = SmoothStep(0.5f, 0.62f, moisture + 0.1f * grain) * (1.0f - SmoothStep(120.0f, 160.0f, e)) *
                       (1.0f - SmoothStep(0.5f, 0.8f, slope)) * SmoothStep(9.0f, 14.0f, e);
  c = Mix(c, Mix(kForest, kGrass, 0.25f + 0.5f * grain), forest);
  // Rock on steep slopes and high up, with bands of darker strata.
  const float rockiness = b[kRockinessLevel];
  const float rock =
      std::max(SmoothStep(0.45f, 0.8f, slope + 0.15f * rockiness), SmoothStep(150.0f, 200.0f, e + 20.0f * rockiness));
  const float strata = 0.5f + 0.5f * std::sin(e * 0.2f + 4.0f * rockiness);
  c = Mix(c, Mix(kRock, kDarkRock, 0.3f + 0.25f * strata + 0.4f * grain), rock);
  // Snow above a wavering line, slipping off the steepest faces.
  const float snowLine = b[kSnowLineLevel];
  const float snow = SmoothStep(snowLine - 10.0f, snowLine + 10.0f, e) * (1.0f - SmoothStep(1.1f, 1.6f, slope));
  c = Mix(c, kSnow, snow);
  // Beaches along the water, wet near it.
  const float beach = (1.0f - SmoothStep(7.5f, 9.0f, e)) * (1.0f - SmoothStep(0.4f, 0.8f, slope));
  c = Mix(c, Mix(kWetSand, kSand, SmoothStep(7.0f, 8.5f, e)), beach);

  const float variation = 1.0f + 0.08f * grain;
  return {c.r * variation, c.g * variation, c.b * variation};
}

uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l)); }

}  // namespace

SurfaceColours::SurfaceColours(const FractalNoise& noise, int32_t width, int32_t height)
    : width_(width),
      broad_(width, height, kBroadCount, [&noise](float x, float y, float* out) { BroadPatterns(noise, x, y, out); }) {}

void SurfaceColours::Paint(const ElevationView& field, int32_t from, int32_t to, const std::vector<float>& light,
                           uint8_t* bgr) {
  broad_.Prepare(from, to);
  const int32_t w = width_;
  ForEachRow(to - from, [&](int32_t i) {
    const int32_t y = from + i;
    const CoarseRow broadRow = broad_.Row(y);
    const float* below = field.row(y - 1);
    const float* here = field.row(y);
    const float* above = field.row(y + 1);
    for (int32_t x = 0; x < w; ++x) {
      const std::size_t p = static_cast<std::size_t>(i) * w + x;
      const Colour c = Material(below, here, above, w, broadRow, x, y);
      const float l = light[p];
      bgr[3 * p] = Channel(c.b * l);
      bgr[3 * p + 1] = Channel(c.g * l);
      bgr[3 * p + 2] = Channel(c.r * l);
    }
  });
}

}  // namespace generator
