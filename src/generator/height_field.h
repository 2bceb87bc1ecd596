// height_field.h -- the generated landscape's elevation: hills, ridged mountains, valleys and seas.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "generator/coarse_field.h"
#include "generator/fractal_noise.h"

namespace generator {

// The viewer draws heights below 7 as water.
constexpr float kWaterLevel = 7.0f;
// The water surface: every sea pixel is stored at this height, so the sea lies flat.
constexpr float kSeaSurface = 6.0f;
// About this share of the map lies under the sea.
constexpr double kSeaShare = 0.3;

// Rows of elevation of a map that repeats: row(y) for any whole y, in height units; land within
// [7, 255], below 7 the sea bed, down to about -60, under the flat surface. Called from several
// threads at once.
struct ElevationView {
  int32_t width = 0;
  int32_t height = 0;
  std::function<const float*(int32_t y)> row;
};

// The unscaled relief of a map, a row at a time; larger is higher.
class Relief {
 public:
  Relief(const FractalNoise& noise, int32_t width, int32_t height);

  // Makes Row ready for the rows of [from, to), as CoarseField::Prepare.
  void Prepare(int32_t from, int32_t to) { broad_.Prepare(from, to); }
  // Row y, 0 <= y < height, of `width` values; from several threads at once.
  void Row(int32_t y, float* out) const;

 private:
  const FractalNoise& noise_;
  int32_t width_;
  CoarseField broad_;
};

// Where the relief's sea level lies and how far the land and the sea bed reach from it, so that a
// fixed share is sea and the highest peak reaches 255.
struct ReliefScale {
  float sea = 0.0f;
  float landSpan = 1.0f;
  float seaSpan = 1.0f;

  // Steepening with height: gentle lowlands that still rise from the shore, steep peaks.
  float Elevation(float relief) const;
};

// The scale from every point of the map, `bandRows` rows at a time. `proceed` is told the share
// done after each band; false from it stops the work, and the result is then meaningless.
ReliefScale MeasureRelief(Relief& relief, int32_t width, int32_t height, int32_t bandRows,
                          const std::function<bool(double done)>& proceed);

// A whole map of elevation in map order (row 0 at the bottom, x to the right).
struct HeightField {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<float> elevation;

  float At(int32_t x, int32_t y) const {  // wraps like the viewer's endless map
    x = (x % width + width) % width;
    y = (y % height + height) % height;
    return elevation[static_cast<std::size_t>(y) * width + x];
  }
  ElevationView View() const;
};

HeightField GenerateHeights(const FractalNoise& noise, int32_t width, int32_t height);

// What the viewer sees: the land, or the water surface above the sea bed.
inline float Surface(float elevation) { return elevation < kWaterLevel ? kSeaSurface : elevation; }

// The stored height of one elevation: a byte of an 8-bit map, or a 16-bit map's value (32 per
// height unit), the sea flat at the surface in both.
uint8_t HeightByte(float elevation);
uint16_t HeightWord(float elevation);

}  // namespace generator
