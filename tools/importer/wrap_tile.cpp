// wrap_tile.cpp -- the cross-fade and the mirror, line by line.
#include "wrap_tile.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace importer {

namespace {

int32_t BlendBand(int32_t side) { return side / 16; }

template <typename T>
T Mix(T far, T own, float weightOfOwn) {
  const float v = static_cast<float>(far) + (static_cast<float>(own) - static_cast<float>(far)) * weightOfOwn;
  // Rounds to nearest, as a plain cast would turn 10.75 into 10.
  if constexpr (std::is_integral_v<T>) return static_cast<T>(std::lround(v));
  return static_cast<T>(v);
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
    // The strict comparison keeps the smaller side on a tie: without wrapping, 384 is as near to
    // 256 as to 512 and gives 256.
    if (std::abs(WorkingSide(side, wrap) - dataSide) < std::abs(WorkingSide(best, wrap) - dataSide)) best = side;
  }
  return best;
}

LineSource SourceOfLine(int32_t line, int32_t side, WrapMode wrap) {
  LineSource source{line, line, 1.0f};
  if (wrap == WrapMode::kMirror && line >= side / 2) {
    source.own = source.far = side - 1 - line;
  } else if (wrap == WrapMode::kBlend && line < BlendBand(side)) {
    const float t = static_cast<float>(line) / static_cast<float>(BlendBand(side));
    source.far = line + side;
    source.weight = t * t * (3.0f - 2.0f * t);
  }
  return source;
}

template <typename T>
void WrapLine(const T* working, int32_t side, int32_t channels, WrapMode wrap, T* out) {
  for (int32_t x = 0; x < side; ++x) {
    const LineSource s = SourceOfLine(x, side, wrap);
    const T* own = working + static_cast<std::size_t>(s.own) * channels;
    const T* far = working + static_cast<std::size_t>(s.far) * channels;
    for (int32_t c = 0; c < channels; ++c)
      out[static_cast<std::size_t>(x) * channels + c] = Mix(far[c], own[c], s.weight);
  }
}

template <typename T>
void MixLines(const T* own, const T* far, float weight, int32_t count, T* out) {
  for (int32_t i = 0; i < count; ++i) out[i] = Mix(far[i], own[i], weight);
}

// The templates are defined in this source file, so a further value type needs its own
// instantiation here to link.
template void WrapLine(const float*, int32_t, int32_t, WrapMode, float*);
template void WrapLine(const uint8_t*, int32_t, int32_t, WrapMode, uint8_t*);
template void MixLines(const float*, const float*, float, int32_t, float*);
template void MixLines(const uint8_t*, const uint8_t*, float, int32_t, uint8_t*);

}  // namespace importer
