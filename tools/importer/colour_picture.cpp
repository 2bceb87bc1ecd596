// colour_picture.cpp -- lending the picture the elevation's georeference, then resampling it.
#include "colour_picture.h"

#include <gdal_utils.h>
#include <ogr_spatialref.h>

#include "dataset.h"
#include "gdal_arguments.h"
#include "resample.h"

namespace importer {

namespace {

bool HasGeoreference(GDALDatasetH dataset) {
  double gt[6];
  return GDALGetGeoTransform(dataset, gt) == CE_None && GDALGetSpatialRef(dataset) != nullptr;
}

// A virtual copy with the palette expanded to colours and, when the grid is georeferenced but
// the picture is not, the elevation's corners and projection. Null when nothing needs changing.
Dataset Prepared(GDALDatasetH picture, GDALDatasetH elevation, const TargetGrid& grid, std::string& error) {
  const bool palette = GDALGetRasterColorTable(GDALGetRasterBand(picture, 1)) != nullptr;
  const bool lend = !grid.srsWkt.empty() && !HasGeoreference(picture);
  if (!palette && !lend) return Dataset();
  GdalArguments args;
  args.Add("-of").Add("VRT");
  if (palette) args.Add("-expand").Add("rgb");
  if (lend) {
    double gt[6];
    GDALGetGeoTransform(elevation, gt);
    char* wkt = nullptr;
    OGRSpatialReference::FromHandle(GDALGetSpatialRef(elevation))->exportToWkt(&wkt);
    args.Add("-a_srs").Add(wkt).Add("-a_ullr").Add(gt[0]).Add(gt[3]);
    CPLFree(wkt);
    args.Add(gt[0] + gt[1] * GDALGetRasterXSize(elevation)).Add(gt[3] + gt[5] * GDALGetRasterYSize(elevation));
  }
  GDALTranslateOptions* options = GDALTranslateOptionsNew(args.List(), nullptr);
  CPLErrorReset();
  Dataset result(GDALTranslate("", picture, options, nullptr));
  GDALTranslateOptionsFree(options);
  if (!result) error = GdalReason("cannot prepare it for resampling");
  return result;
}

}  // namespace

bool ReadColourPicture(const std::filesystem::path& path, GDALDatasetH elevation, const TargetGrid& grid,
                       ProgressSpan progress, Colours& colours, std::string& error) {
  const Dataset picture = OpenRaster(path, error);
  if (!picture) return false;
  std::string reason;
  const Dataset prepared = Prepared(picture.get(), elevation, grid, reason);
  GDALDatasetH source = prepared ? prepared.get() : picture.get();
  const double scaleX = static_cast<double>(GDALGetRasterXSize(source)) / GDALGetRasterXSize(elevation);
  const double scaleY = static_cast<double>(GDALGetRasterYSize(source)) / GDALGetRasterYSize(elevation);
  const Dataset onGrid =
      reason.empty() ? ResampleOntoGrid(source, grid, GDT_Byte, progress, reason, scaleX, scaleY) : Dataset();
  const Colours bands = onGrid ? ReadByteBands(onGrid.get()) : Colours();
  if (bands.values.empty()) {
    error = path.string() + ": " + (reason.empty() ? GdalReason("cannot read it") : reason);
    return false;
  }
  colours = Colours(bands.width, bands.height, 3);
  for (std::size_t i = 0; i < colours.values.size() / 3; ++i) {
    const uint8_t* pixel = bands.values.data() + i * bands.channels;
    for (int c = 0; c < 3; ++c) colours.values[3 * i + c] = pixel[bands.channels >= 3 ? c : 0];
  }
  return true;
}

}  // namespace importer
