// resample.cpp -- GDAL's warper and translator, asked for an in-memory result.
#include "resample.h"

#include <gdal_utils.h>

#include <cmath>
#include <string>

#include "gdal_arguments.h"

namespace importer {

namespace {

Dataset Warp(GDALDatasetH source, const TargetGrid& grid, GDALDataType type, ProgressSpan& progress,
             std::string& error) {
  const std::array<double, 6>& gt = grid.geoTransform;
  GdalArguments args;
  args.Add("-of").Add("MEM").Add("-ot").Add(GDALGetDataTypeName(type)).Add("-t_srs").Add(grid.srsWkt);
  args.Add("-te").Add(gt[0]).Add(gt[3] + gt[5] * grid.height).Add(gt[0] + gt[1] * grid.width).Add(gt[3]);
  args.Add("-ts").Add(grid.width).Add(grid.height).Add("-r").Add(grid.shrinking ? "average" : "bilinear");
  if (type == GDT_Float32) args.Add("-dstnodata").Add("nan");
  args.Add("-wm").Add("1024");
  GDALWarpAppOptions* options = GDALWarpAppOptionsNew(args.List(), nullptr);
  GDALWarpAppOptionsSetProgress(options, ReportGdalProgress, &progress);
  CPLErrorReset();
  Dataset result(GDALWarp("", nullptr, 1, &source, options, nullptr));
  GDALWarpAppOptionsFree(options);
  if (!result) error = GdalReason("cannot warp it onto the terrain's grid");
  return result;
}

Dataset Cut(GDALDatasetH source, const TargetGrid& grid, GDALDataType type, ProgressSpan& progress,
            std::string& error, double scaleX, double scaleY) {
  const std::array<double, 6>& gt = grid.geoTransform;
  GdalArguments args;
  args.Add("-of").Add("MEM").Add("-ot").Add(GDALGetDataTypeName(type));
  args.Add("-srcwin").Add(gt[0] * scaleX).Add(gt[3] * scaleY).Add(gt[1] * grid.width * scaleX);
  args.Add(gt[5] * grid.height * scaleY);
  args.Add("-outsize").Add(grid.width).Add(grid.height).Add("-r").Add(grid.shrinking ? "average" : "bilinear");
  GDALTranslateOptions* options = GDALTranslateOptionsNew(args.List(), nullptr);
  GDALTranslateOptionsSetProgress(options, ReportGdalProgress, &progress);
  CPLErrorReset();
  Dataset result(GDALTranslate("", source, options, nullptr));
  GDALTranslateOptionsFree(options);
  if (!result) error = GdalReason("cannot scale it onto the terrain's grid");
  return result;
}

template <typename T>
Raster<T> ReadBands(GDALDatasetH dataset, GDALDataType type) {
  const int bands = GDALGetRasterCount(dataset);
  Raster<T> raster(GDALGetRasterXSize(dataset), GDALGetRasterYSize(dataset), bands);
  const int size = static_cast<int>(sizeof(T));
  if (GDALDatasetRasterIO(dataset, GF_Read, 0, 0, raster.width, raster.height, raster.values.data(), raster.width,
                          raster.height, type, bands, nullptr, size * bands, size * bands * raster.width,
                          size) != CE_None) {
    return {};
  }
  return raster;
}

}  // namespace

Dataset ResampleOntoGrid(GDALDatasetH source, const TargetGrid& grid, GDALDataType type, ProgressSpan progress,
                         std::string& error, double scaleX, double scaleY) {
  return grid.srsWkt.empty() ? Cut(source, grid, type, progress, error, scaleX, scaleY)
                             : Warp(source, grid, type, progress, error);
}

Heights ReadFloatBands(GDALDatasetH dataset) {
  Heights raster = ReadBands<float>(dataset, GDT_Float32);
  for (int32_t c = 0; c < raster.channels; ++c) {
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(GDALGetRasterBand(dataset, c + 1), &hasNoData);
    if (!hasNoData || std::isnan(noData)) continue;
    const float marker = static_cast<float>(noData);
    for (std::size_t i = static_cast<std::size_t>(c); i < raster.values.size(); i += raster.channels) {
      if (raster.values[i] == marker) raster.values[i] = NAN;
    }
  }
  return raster;
}

Colours ReadByteBands(GDALDatasetH dataset) { return ReadBands<uint8_t>(dataset, GDT_Byte); }

}  // namespace importer
