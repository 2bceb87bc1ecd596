// periodic_noise.h -- gradient noise on a lattice that wraps, so the map it shapes tiles seamlessly.
#pragma once

#include <cstdint>

namespace generator {

// Gradient noise whose lattice repeats after periodX by periodY cells: a pattern sampled over
// exactly that many cells joins up with itself at both edges.
class PeriodicNoise {
 public:
  explicit PeriodicNoise(uint64_t seed) : seed_(seed) {}

  // (x, y) in lattice cells. The result lies within about [-1, 1]; `layer` picks an independent
  // pattern, so the uses and octaves of one map do not repeat one another.
  float Sample(float x, float y, int32_t periodX, int32_t periodY, uint32_t layer) const;

 private:
  uint64_t seed_;
};

}  // namespace generator
