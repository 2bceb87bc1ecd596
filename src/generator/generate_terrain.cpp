// generate_terrain.cpp -- the sea level from a first pass over the relief, then band after band:
// elevation, light, colours.
#include "generator/generate_terrain.h"

#include <algorithm>

#include "generator/elevation_rows.h"
#include "generator/fractal_noise.h"
#include "generator/height_field.h"
#include "generator/lighting.h"
#include "generator/surface_colour.h"

namespace generator {

namespace {

// A band holds about this many pixels, some tens of bytes each along its way.
constexpr int64_t kBandPixels = int64_t{1} << 24;
// The first pass's share of the time, for the progress.
constexpr double kMeasureShare = 0.4;

// A width of 8192 gives 2048 rows. Very wide maps still get 16, and a low map is a single band;
// the clamp needs a height of at least 16.
int32_t BandRows(int32_t width, int32_t height) {
  return static_cast<int32_t>(std::clamp<int64_t>(kBandPixels / width, 16, height));
}

}  // namespace

bool GenerateBands(int32_t width, int32_t height, uint64_t seed, bool sixteenBits,
                   const std::function<bool(MapBand& band)>& sink, const GenerateProgress& progress) {
  const auto proceed = [&progress](const char* stage, double done) { return !progress || progress(stage, done); };
  const FractalNoise noise(seed, width, height);
  const int32_t bandRows = BandRows(width, height);
  Relief relief(noise, width, height);
  bool stopped = !proceed("heights", 0.0);
  if (stopped) return false;
  const ReliefScale scale = MeasureRelief(relief, width, height, bandRows, [&](double done) {
    stopped = !proceed("heights", kMeasureShare * done);
    return !stopped;
  });
  // A stopped measurement returns a default scale, so this test must come before the scale is
  // used.
  if (stopped) return false;

  ElevationRows rows(relief, scale, width, height);
  const ElevationView view = rows.View();
  SurfaceColours colours(noise, width, height);
  // Bands run from the highest row index down, and the one ending at row 0 takes what is left:
  // 5120 rows in bands of 2048 leave 1024 for it.
  for (int32_t to = height; to > 0; to -= bandRows) {
    const int32_t from = std::max(0, to - bandRows);
    if (!proceed("light", kMeasureShare + (1.0 - kMeasureShare) * (height - to) / height)) return false;
    // Light at the band's edges depends on rows outside it, so these are kept too; they may pass
    // the map's ends, where they wrap. Must precede ComputeLight and Paint, which read the rows
    // through view.
    rows.Keep(from - LightReachBelow(), to + kLightReachAbove);
    const std::vector<float> light = ComputeLight(view, from, to);
    MapBand band;
    band.firstRow = from;
    band.rows = to - from;
    // light holds one value per pixel of the band, so its size also sets those of the colours and
    // heights.
    band.bgr.resize(light.size() * 3);
    colours.Paint(view, from, to, light, band.bgr.data());
    band.heights.resize(light.size());
    for (int32_t y = from; y < to; ++y) {
      const float* row = view.row(y);
      uint16_t* out = band.heights.data() + static_cast<std::size_t>(y - from) * width;
      // An elevation of 100.5 becomes 3216 as a word and 101 as a byte.
      for (int32_t x = 0; x < width; ++x) out[x] = sixteenBits ? HeightWord(row[x]) : HeightByte(row[x]);
    }
    if (!sink(band)) return false;
  }
  return true;
}

MapImages GenerateTerrain(int32_t width, int32_t height, uint64_t seed, const GenerateProgress& progress) {
  MapImages images{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height),
                   std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  const bool whole = GenerateBands(
      width, height, seed, false,
      [&images, width](MapBand& band) {
        // Bands arrive last rows first, so each is placed by its firstRow rather than appended.
        const std::size_t at = static_cast<std::size_t>(band.firstRow) * width;
        std::copy(band.heights.begin(), band.heights.end(), images.heights.begin() + static_cast<std::ptrdiff_t>(at));
        std::copy(band.bgr.begin(), band.bgr.end(), images.bgr.begin() + static_cast<std::ptrdiff_t>(3 * at));
        return true;
      },
      progress);
  // The sink above accepts every band, so false means progress stopped the work; the partly filled
  // images are then dropped.
  return whole ? images : MapImages{};
}

}  // namespace generator
