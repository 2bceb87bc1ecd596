// fractal_noise.cpp -- octaves of periodic noise with their cells fitted to the map's sides.
#include "generator/fractal_noise.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace generator {

// The cell starts at 1024 and halves until it divides both sides: a 768 x 512 map ends at 256.
FractalNoise::FractalNoise(uint64_t seed, int32_t width, int32_t height)
    : noise_(seed), width_(width), height_(height), largestCell_(1024) {
  while (largestCell_ > 1 && (width % largestCell_ != 0 || height % largestCell_ != 0)) largestCell_ /= 2;
}

float FractalNoise::Octave(float x, float y, int32_t cell, uint32_t layer) const {
  // The cell is a power of two: the scale is exact and the periods are shifts, not divisions.
  const float scale = 1.0f / static_cast<float>(cell);
  // A cell of 64 shifts by 6, so a side of 512 pixels repeats after 8 cells.
  const int shift = std::countr_zero(static_cast<uint32_t>(cell));
  return noise_.Sample(x * scale, y * scale, width_ >> shift, height_ >> shift, layer);
}

float FractalNoise::SmoothOctaves(float x, float y, int32_t firstCell, int from, int to, uint32_t layer) const {
  const int32_t first = std::min(firstCell, largestCell_);
  float amplitude = 1.0f;
  // Starts at the amplitude that octave `from` has in the full sum (0.25 for from = 2), so parts
  // made by separate calls add up to the whole.
  for (int o = 0; o < from; ++o) amplitude *= 0.5f;
  float sum = 0.0f;
  for (int o = from; o < to && (first >> o) >= 2; ++o, amplitude *= 0.5f) {
    sum += amplitude * Octave(x, y, first >> o, layer * 16u + static_cast<uint32_t>(o));
  }
  return sum;
}

float FractalNoise::SmoothValue(int32_t firstCell, int octaves, float sum) const {
  return sum / TotalAmplitude(firstCell, octaves);
}

float FractalNoise::Smooth(float x, float y, int32_t firstCell, int octaves, uint32_t layer) const {
  return SmoothValue(firstCell, octaves, SmoothOctaves(x, y, firstCell, 0, octaves, layer));
}

// Parts must be taken in octave order, since part.weight carries the strength of the last octave
// into the next one.
FractalNoise::RidgedPart FractalNoise::RidgedOctaves(float x, float y, int32_t firstCell, int from, int to,
                                                     uint32_t layer, RidgedPart part) const {
  const int32_t first = std::min(firstCell, largestCell_);
  float amplitude = 1.0f;
  for (int o = 0; o < from; ++o) amplitude *= 0.5f;
  for (int o = from; o < to && (first >> o) >= 2; ++o, amplitude *= 0.5f) {
    // Noise of 0 gives the crest value 1; noise of 0.5 or -0.5 gives 0.5, squared to 0.25 below.
    float n = 1.0f - std::fabs(Octave(x, y, first >> o, layer * 16u + static_cast<uint32_t>(o)));
    n *= n;
    part.sum += amplitude * n * std::clamp(part.weight, 0.0f, 1.0f);
    // Clamped only where it is used: n = 0.25 lets the next octave through at 0.375, n above 2/3
    // at full strength.
    part.weight = n * 1.5f;
  }
  return part;
}

float FractalNoise::RidgedValue(int32_t firstCell, int octaves, const RidgedPart& part) const {
  return part.sum / TotalAmplitude(firstCell, octaves);
}

// Has to stop at the same cell size as the octave loops, or sums would be divided by octaves never
// added: a first cell of 4 stops after two, at 1.5.
float FractalNoise::TotalAmplitude(int32_t firstCell, int octaves) const {
  const int32_t first = std::min(firstCell, largestCell_);
  float total = 0.0f;
  float amplitude = 1.0f;
  for (int o = 0; o < octaves && (first >> o) >= 2; ++o, amplitude *= 0.5f) total += amplitude;
  return total;
}

float FractalNoise::Ridged(float x, float y, int32_t firstCell, int octaves, uint32_t layer) const {
  return RidgedValue(firstCell, octaves, RidgedOctaves(x, y, firstCell, 0, octaves, layer, {}));
}

}  // namespace generator
