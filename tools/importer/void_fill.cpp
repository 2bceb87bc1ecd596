// void_fill.cpp -- GDALFillNodata on an in-memory copy, searching as far as the map reaches.
#include "void_fill.h"

#include <gdal_alg.h>

#include <algorithm>
#include <cmath>

#include "dataset.h"

namespace importer {

bool FillVoids(Heights& metres, bool asSea, float seaLevel, ProgressBar::Span progress, std::string& error) {
  const std::size_t voids = static_cast<std::size_t>(
      std::count_if(metres.values.begin(), metres.values.end(), [](float v) { return std::isnan(v); }));
  if (voids == 0) return true;
  if (voids == metres.values.size()) {
    error = "holds no elevation at all where the terrain lies";
    return false;
  }
  if (asSea) {
    std::replace_if(
        metres.values.begin(), metres.values.end(), [](float v) { return std::isnan(v); }, seaLevel);
    return true;
  }
  const Dataset copy = MemoryDataset(metres.width, metres.height, 1, GDT_Float32);
  GDALRasterBandH band = GDALGetRasterBand(copy.get(), 1);
  GDALSetRasterNoDataValue(band, NAN);
  const double reach = static_cast<double>(metres.width) + metres.height;  // every void reaches a value
  if (GDALRasterIO(band, GF_Write, 0, 0, metres.width, metres.height, metres.values.data(), metres.width, metres.height,
                   GDT_Float32, 0, 0) != CE_None ||
      GDALFillNodata(band, nullptr, reach, 0, 0, nullptr, ProgressBar::Report, &progress) != CE_None ||
      GDALRasterIO(band, GF_Read, 0, 0, metres.width, metres.height, metres.values.data(), metres.width, metres.height,
                   GDT_Float32, 0, 0) != CE_None) {
    error = GdalReason("cannot fill its voids");
    return false;
  }
  return true;
}

}  // namespace importer
