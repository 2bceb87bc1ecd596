// void_fill.cpp -- GDALFillNodata for the voids of ordinary size, then coarser and coarser copies
// for whatever lies beyond its search.
#include "void_fill.h"

#include <gdal_alg.h>

#include <algorithm>
#include <cmath>

#include "dataset.h"

namespace importer {

namespace {

// GDALFillNodata's time grows with how far it searches; voids wider than twice this are finished
// from coarser copies instead.
constexpr double kSearchPoints = 100.0;

bool IsVoid(float v) { return std::isnan(v); }

// Each coarser copy averages the known values of 2 x 2 points; once it is filled, a point still
// unknown takes the bilinear mix of the coarse cells around it. Linear in the number of points.
void FillFromCoarser(Heights& fine) {
  if (std::none_of(fine.values.begin(), fine.values.end(), IsVoid)) return;
  Heights coarse((fine.width + 1) / 2, (fine.height + 1) / 2, 1, NAN);
  for (int32_t y = 0; y < coarse.height; ++y) {
    for (int32_t x = 0; x < coarse.width; ++x) {
      float sum = 0.0f;
      int known = 0;
      for (int32_t fy = 2 * y; fy < std::min(2 * y + 2, fine.height); ++fy) {
        for (int32_t fx = 2 * x; fx < std::min(2 * x + 2, fine.width); ++fx) {
          const float v = *fine.At(fx, fy);
          if (IsVoid(v)) continue;
          sum += v;
          ++known;
        }
      }
      if (known > 0) *coarse.At(x, y) = sum / static_cast<float>(known);
    }
  }
  FillFromCoarser(coarse);
  for (int32_t y = 0; y < fine.height; ++y) {
    const float cy = std::clamp(0.5f * static_cast<float>(y) - 0.25f, 0.0f, static_cast<float>(coarse.height - 1));
    const int32_t y0 = static_cast<int32_t>(cy);
    const int32_t y1 = std::min(y0 + 1, coarse.height - 1);
    for (int32_t x = 0; x < fine.width; ++x) {
      if (!IsVoid(*fine.At(x, y))) continue;
      const float cx = std::clamp(0.5f * static_cast<float>(x) - 0.25f, 0.0f, static_cast<float>(coarse.width - 1));
      const int32_t x0 = static_cast<int32_t>(cx);
      const int32_t x1 = std::min(x0 + 1, coarse.width - 1);
      const float tx = cx - static_cast<float>(x0);
      const float ty = cy - static_cast<float>(y0);
      const float top = *coarse.At(x0, y0) + (*coarse.At(x1, y0) - *coarse.At(x0, y0)) * tx;
      const float bottom = *coarse.At(x0, y1) + (*coarse.At(x1, y1) - *coarse.At(x0, y1)) * tx;
      *fine.At(x, y) = top + (bottom - top) * ty;
    }
  }
}

}  // namespace

bool FillVoids(Heights& metres, bool asSea, float seaLevel, ProgressSpan progress, std::string& error) {
  const std::size_t voids = static_cast<std::size_t>(std::count_if(metres.values.begin(), metres.values.end(), IsVoid));
  if (voids == 0) return true;
  if (voids == metres.values.size()) {
    error = "holds no elevation at all where the terrain lies";
    return false;
  }
  if (asSea) {
    std::replace_if(metres.values.begin(), metres.values.end(), IsVoid, seaLevel);
    return true;
  }
  const Dataset copy = MemoryDataset(metres.width, metres.height, 1, GDT_Float32);
  GDALRasterBandH band = GDALGetRasterBand(copy.get(), 1);
  GDALSetRasterNoDataValue(band, NAN);
  if (GDALRasterIO(band, GF_Write, 0, 0, metres.width, metres.height, metres.values.data(), metres.width,
                   metres.height, GDT_Float32, 0, 0) != CE_None ||
      GDALFillNodata(band, nullptr, kSearchPoints, 0, 0, nullptr, ReportGdalProgress, &progress) != CE_None ||
      GDALRasterIO(band, GF_Read, 0, 0, metres.width, metres.height, metres.values.data(), metres.width,
                   metres.height, GDT_Float32, 0, 0) != CE_None) {
    error = GdalReason("cannot fill its voids");
    return false;
  }
  FillFromCoarser(metres);
  return true;
}

}  // namespace importer
