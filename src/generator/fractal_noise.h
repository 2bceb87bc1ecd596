// fractal_noise.h -- octave sums of periodic noise over a whole map: smooth hills and sharp ridges.
#pragma once

#include <cstdint>

#include "generator/periodic_noise.h"

namespace generator {

// Noise octaves that tile a map of width x height pixels. Each octave's cell is a power of two
// that divides both sides, so every octave repeats exactly once across the map.
class FractalNoise {
 public:
  FractalNoise(uint64_t seed, int32_t width, int32_t height);

  // The largest cell, up to 1024 pixels, that divides both sides.
  int32_t LargestCell() const { return largestCell_; }

  // Smooth fractal sum of `octaves` octaves from `firstCell` pixels down, halving each time;
  // about [-1, 1]. (x, y) in pixels.
  float Smooth(float x, float y, int32_t firstCell, int octaves, uint32_t layer) const;

  // The smooth sum in parts: octaves [from, to) unscaled, and SmoothValue scales the sum of all
  // `octaves` like Smooth. So the broad octaves can be taken from a coarse grid.
  float SmoothOctaves(float x, float y, int32_t firstCell, int from, int to, uint32_t layer) const;
  float SmoothValue(int32_t firstCell, int octaves, float sum) const;

  // Ridged sum: sharp crests where the noise crosses zero, each octave weighted by the one
  // before, so detail gathers on the crests. About [0, 1].
  float Ridged(float x, float y, int32_t firstCell, int octaves, uint32_t layer) const;

  // The ridged sum in parts: octaves [from, to) continue `part`, and RidgedValue scales the sum of
  // all `octaves` like Ridged. So the broad octaves can be taken from a coarse grid.
  struct RidgedPart {
    float sum = 0.0f;
    float weight = 1.0f;
  };
  RidgedPart RidgedOctaves(float x, float y, int32_t firstCell, int from, int to, uint32_t layer,
                           RidgedPart part) const;
  float RidgedValue(int32_t firstCell, int octaves, const RidgedPart& part) const;

 private:
  float Octave(float x, float y, int32_t cell, uint32_t layer) const;
  // The sum of the octaves' amplitudes, 1 + 1/2 + ...: not 0 for a first cell of 2 or more, as
  // the largest cell is at least 256.
  float TotalAmplitude(int32_t firstCell, int octaves) const;

  PeriodicNoise noise_;
  int32_t width_;
  int32_t height_;
  int32_t largestCell_;
};

}  // namespace generator
