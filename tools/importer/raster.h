// raster.h -- a picture in memory, rows top (north) first as GDAL keeps them, channels interleaved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace importer {

template <typename T>
struct Raster {
  int32_t width = 0;
  int32_t height = 0;
  int32_t channels = 1;
  std::vector<T> values;

  Raster() = default;
  Raster(int32_t w, int32_t h, int32_t c, T fill = T{})
      : width(w), height(h), channels(c), values(static_cast<std::size_t>(w) * h * c, fill) {}

  std::size_t Index(int32_t x, int32_t y) const { return (static_cast<std::size_t>(y) * width + x) * channels; }
  T* At(int32_t x, int32_t y) { return values.data() + Index(x, y); }
  const T* At(int32_t x, int32_t y) const { return values.data() + Index(x, y); }
};

using Heights = Raster<float>;    // metres, or viewer height steps; NaN where nothing is known
using Colours = Raster<uint8_t>;  // red, green, blue

}  // namespace importer
