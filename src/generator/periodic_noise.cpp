// periodic_noise.cpp -- hashed lattice gradients with wrapped indices and a quintic blend.
#include "generator/periodic_noise.h"

#include <cmath>

namespace generator {

namespace {

// A well-mixed 32-bit hash of a lattice point, its layer and the seed.
uint32_t Hash(int32_t ix, int32_t iy, uint32_t layerSeed) {
  uint32_t h = static_cast<uint32_t>(ix) * 0x8DA6B343u ^ static_cast<uint32_t>(iy) * 0xD8163841u ^ layerSeed;
  h = (h ^ (h >> 16)) * 0x7FEB352Du;
  h = (h ^ (h >> 15)) * 0x846CA68Bu;
  return h ^ (h >> 16);
}

// Mixes the seed and the layer once per sample rather than once per corner.
uint32_t LayerSeed(uint64_t seed, uint32_t layer) {
  uint64_t h = (seed + 0x9E3779B97F4A7C15ull * (layer + 1ull));
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(h ^ (h >> 31));
}

struct Gradient {
  float x;
  float y;
};

// Sixteen evenly spread unit directions.
const Gradient* Gradients() {
  static const Gradient* table = [] {
    static Gradient g[16];
    for (int i = 0; i < 16; ++i) {
      const double angle = 2.0 * 3.14159265358979323846 * (i + 0.5) / 16.0;
      g[i] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
    return g;
  }();
  return table;
}

// Sample points stay within about one period of the map, so the wrap rarely needs a division.
inline int32_t Wrap(int32_t i, int32_t period) {
  if (i >= 0 && i < period) return i;
  if (i < 0 && i >= -period) return i + period;
  if (i >= period && i < 2 * period) return i - period;
  const int32_t m = i % period;
  return m < 0 ? m + period : m;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float PeriodicNoise::Sample(float x, float y, int32_t periodX, int32_t periodY, uint32_t layer) const {
  const float cellX = std::floor(x);
  const float cellY = std::floor(y);
  const float tx = x - cellX;
  const float ty = y - cellY;
  const int32_t x0 = Wrap(static_cast<int32_t>(cellX), periodX);
  const int32_t y0 = Wrap(static_cast<int32_t>(cellY), periodY);
  const int32_t x1 = x0 + 1 == periodX ? 0 : x0 + 1;
  const int32_t y1 = y0 + 1 == periodY ? 0 : y0 + 1;

  const Gradient* g = Gradients();
  const uint32_t layerSeed = LayerSeed(seed_, layer);
  const auto dot = [&](int32_t ix, int32_t iy, float dx, float dy) {
    const Gradient& d = g[Hash(ix, iy, layerSeed) & 15u];
    return d.x * dx + d.y * dy;
  };
  const float n00 = dot(x0, y0, tx, ty);
  const float n10 = dot(x1, y0, tx - 1.0f, ty);
  const float n01 = dot(x0, y1, tx, ty - 1.0f);
  const float n11 = dot(x1, y1, tx - 1.0f, ty - 1.0f);
  const float u = Fade(tx);
  const float v = Fade(ty);
  const float bottom = n00 + (n10 - n00) * u;
  const float top = n01 + (n11 - n01) * u;
  // Two-dimensional gradient noise peaks near 0.7; scale it to about [-1, 1].
  return 1.4142135f * (bottom + (top - bottom) * v);
}

}  // namespace generator
