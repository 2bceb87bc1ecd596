// wrap_tile.cpp -- the cross-fade and the mirror, one direction at a time.
#include "wrap_tile.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace importer {

namespace {

int32_t BlendBand(int32_t side) { return side / 16; }

// Rows and columns swapped, so that one routine can work along x for both directions.
template <typename T>
Raster<T> Transposed(const Raster<T>& in) {
  Raster<T> out(in.height, in.width, in.channels);
  for (int32_t y = 0; y < in.height; ++y) {
    for (int32_t x = 0; x < in.width; ++x) {
      for (int32_t c = 0; c < in.channels; ++c) out.At(y, x)[c] = in.At(x, y)[c];
    }
  }
  return out;
}

template <typename T>
T Mix(T a, T b, float weightOfB) {
  const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * weightOfB;
  if constexpr (std::is_integral_v<T>) return static_cast<T>(std::lround(v));
  return static_cast<T>(v);
}

// Column x < band of the result fades from data column x + width (weight 0 at x = 0, so the
// result's first column is the data's column `width`, next to its last one) to data column x.
template <typename T>
Raster<T> BlendAcross(const Raster<T>& in, int32_t width) {
  const int32_t band = in.width - width;
  Raster<T> out(width, in.height, in.channels);
  for (int32_t y = 0; y < in.height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const T* own = in.At(x, y);
      T* to = out.At(x, y);
      if (x >= band) {
        for (int32_t c = 0; c < in.channels; ++c) to[c] = own[c];
        continue;
      }
      const float t = static_cast<float>(x) / static_cast<float>(band);
      const float weight = t * t * (3.0f - 2.0f * t);
      const T* far = in.At(x + width, y);
      for (int32_t c = 0; c < in.channels; ++c) to[c] = Mix(far[c], own[c], weight);
    }
  }
  return out;
}

template <typename T>
Raster<T> MirrorAcross(const Raster<T>& in) {
  Raster<T> out(2 * in.width, in.height, in.channels);
  for (int32_t y = 0; y < in.height; ++y) {
    for (int32_t x = 0; x < out.width; ++x) {
      const T* from = in.At(x < in.width ? x : out.width - 1 - x, y);
      for (int32_t c = 0; c < in.channels; ++c) out.At(x, y)[c] = from[c];
    }
  }
  return out;
}

}  // namespace

int32_t WorkingSide(int32_t outputSide, WrapMode wrap) {
  switch (wrap) {
    case WrapMode::kBlend:
      return outputSide + BlendBand(outputSide);
    case WrapMode::kMirror:
      return outputSide / 2;
    case WrapMode::kNone:
      break;
  }
  return outputSide;
}

int32_t DefaultOutputSide(double dataSide, WrapMode wrap) {
  int32_t best = 256;
  for (int32_t side = 256; side <= kMaxDefaultSide; side += 256) {
    if (std::abs(WorkingSide(side, wrap) - dataSide) < std::abs(WorkingSide(best, wrap) - dataSide)) best = side;
  }
  return best;
}

template <typename T>
Raster<T> WrapTile(const Raster<T>& working, int32_t width, int32_t height, WrapMode wrap) {
  switch (wrap) {
    case WrapMode::kBlend:
      return Transposed(BlendAcross(Transposed(BlendAcross(working, width)), height));
    case WrapMode::kMirror:
      return Transposed(MirrorAcross(Transposed(MirrorAcross(working))));
    case WrapMode::kNone:
      break;
  }
  return working;
}

template Raster<float> WrapTile(const Raster<float>&, int32_t, int32_t, WrapMode);
template Raster<uint8_t> WrapTile(const Raster<uint8_t>&, int32_t, int32_t, WrapMode);

}  // namespace importer
