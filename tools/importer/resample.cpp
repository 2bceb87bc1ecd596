// resample.cpp -- GDAL's warper and translator, asked for an in-memory result a few rows high.
#include "resample.h"

#include <gdal_utils.h>

#include <cmath>
#include <string>

#include "gdal_arguments.h"

namespace importer {

namespace {

// The warper's working memory per call, in megabytes: each thread has a call of its own.
constexpr int kWarpMegabytes = 32;

// Warps by a target extent rather than row numbers, so the strip's edges lie exactly on the grid's
// row lines. The handles in `sources` stay the caller's; just the result is owned here.
Dataset Warp(const std::vector<GDALDatasetH>& sources, const TargetGrid& grid, int32_t first, int32_t count,
             GDALDataType type, std::string& error) {
  const std::array<double, 6>& gt = grid.geoTransform;
  GdalArguments args;
  args.Add("-of").Add("MEM").Add("-ot").Add(GDALGetDataTypeName(type)).Add("-t_srs").Add(grid.srsWkt);
  // The order is west, south, east, north. Rows run downward with gt[5] negative, so the strip's
  // far row gives the south: with gt[3] = 1000, gt[5] = -10, first = 20 and count = 5 it spans 750
  // to 800.
  args.Add("-te").Add(gt[0]).Add(gt[3] + gt[5] * (first + count)).Add(gt[0] + gt[1] * grid.width);
  args.Add(gt[3] + gt[5] * first);
  args.Add("-ts").Add(grid.width).Add(count).Add("-r").Add(grid.shrinking ? "average" : "bilinear");
  if (type == GDT_Float32) args.Add("-dstnodata").Add("nan");
  args.Add("-wm").Add(kWarpMegabytes);
  GDALWarpAppOptions* options = GDALWarpAppOptionsNew(args.List(), nullptr);
  CPLErrorReset();
  std::vector<GDALDatasetH> inputs = sources;
  Dataset result(GDALWarp("", nullptr, static_cast<int>(inputs.size()), inputs.data(), options, nullptr));
  GDALWarpAppOptionsFree(options);
  if (!result) error = GdalReason("cannot warp it onto the terrain's grid");
  return result;
}

// The ungeoreferenced case: the grid is in picture pixels and gt[5] is positive, so offset and
// size go straight into a source window.
Dataset Cut(GDALDatasetH source, const TargetGrid& grid, int32_t first, int32_t count, GDALDataType type,
            std::string& error, double scaleX, double scaleY) {
  const std::array<double, 6>& gt = grid.geoTransform;
  GdalArguments args;
  args.Add("-of").Add("MEM").Add("-ot").Add(GDALGetDataTypeName(type));
  // With gt[3] = 0, gt[5] = 2, first = 10, count = 5 and scaleY = 3, the window starts at source
  // row 60 and is 30 rows high.
  args.Add("-srcwin").Add(gt[0] * scaleX).Add((gt[3] + gt[5] * first) * scaleY).Add(gt[1] * grid.width * scaleX);
  args.Add(gt[5] * count * scaleY);
  args.Add("-outsize").Add(grid.width).Add(count).Add("-r").Add(grid.shrinking ? "average" : "bilinear");
  GDALTranslateOptions* options = GDALTranslateOptionsNew(args.List(), nullptr);
  CPLErrorReset();
  Dataset result(GDALTranslate("", source, options, nullptr));
  GDALTranslateOptionsFree(options);
  if (!result) error = GdalReason("cannot scale it onto the terrain's grid");
  return result;
}

// `type` must be the GDAL type of T, since it sets how the buffer is filled. A failed read gives a
// raster with empty `values`, which callers can test.
template <typename T>
Raster<T> ReadBands(GDALDatasetH dataset, GDALDataType type) {
  const int bands = GDALGetRasterCount(dataset);
  Raster<T> raster(GDALGetRasterXSize(dataset), GDALGetRasterYSize(dataset), bands);
  const int size = static_cast<int>(sizeof(T));
  // The last three arguments are the byte steps between pixels, rows and bands: 3, 300 and 1 for
  // three byte bands 100 wide.
  if (GDALDatasetRasterIO(dataset, GF_Read, 0, 0, raster.width, raster.height, raster.values.data(), raster.width,
                          raster.height, type, bands, nullptr, size * bands, size * bands * raster.width,
                          size) != CE_None) {
    return {};
  }
  return raster;
}

}  // namespace

Dataset ResampleRows(const std::vector<GDALDatasetH>& sources, const TargetGrid& grid, int32_t first, int32_t count,
                     GDALDataType type, std::string& error, double scaleX, double scaleY) {
  // Cut takes the first source alone, so `sources` must not be empty; Warp has no use for the
  // scales.
  return grid.srsWkt.empty() ? Cut(sources.front(), grid, first, count, type, error, scaleX, scaleY)
                             : Warp(sources, grid, first, count, type, error);
}

Heights ReadFloatBands(GDALDatasetH dataset) {
  Heights raster = ReadBands<float>(dataset, GDT_Float32);
  for (int32_t c = 0; c < raster.channels; ++c) {
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(GDALGetRasterBand(dataset, c + 1), &hasNoData);
    // NaN compares unequal even to itself, and needs no replacing.
    if (!hasNoData || std::isnan(noData)) continue;
    // Narrowed as the pixels were, or a value such as -9999.9 would never compare equal.
    const float marker = static_cast<float>(noData);
    // Steps through one channel: with three channels, c = 1 visits 1, 4, 7.
    for (std::size_t i = static_cast<std::size_t>(c); i < raster.values.size(); i += raster.channels) {
      if (raster.values[i] == marker) raster.values[i] = NAN;
    }
  }
  return raster;
}

Colours ReadByteBands(GDALDatasetH dataset) { return ReadBands<uint8_t>(dataset, GDT_Byte); }

}  // namespace importer
