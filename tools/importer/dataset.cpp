// dataset.cpp -- GDAL's set-up, and opening with a reason.
#include "dataset.h"

#include <cpl_error.h>
#include <ogr_spatialref.h>

#include <cstring>
#include <system_error>

namespace importer {

void StartGdal() {
  GDALAllRegister();
  CPLSetErrorHandler(CPLQuietErrorHandler);
}

bool HasGeoreference(GDALDatasetH dataset) {
  double gt[6];
  const OGRSpatialReferenceH srs = GDALGetSpatialRef(dataset);
  return GDALGetGeoTransform(dataset, gt) == CE_None && srs != nullptr &&
         !OGRSpatialReference::FromHandle(srs)->IsEmpty();
}

std::string GdalReason(const char* fallback) {
  const char* message = CPLGetLastErrorMsg();
  return message != nullptr && *message != '\0' ? message : fallback;
}

Dataset OpenRaster(const std::filesystem::path& path, std::string& error) {
  // GDAL would wait on a FIFO for a writer. A name the file system does not know may still be one
  // of GDAL's own (/vsizip/...), and a folder may be a raster of a kind GDAL reads as one.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status)) {
    error = path.string() + ": cannot be read: it is not a regular file";
    return nullptr;
  }
  CPLErrorReset();
  Dataset dataset(
      GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, nullptr, nullptr, nullptr));
  if (!dataset) {
    std::string reason = GdalReason("not a raster GDAL can read");
    // GDAL often starts with the file name, which the caller's message already gives.
    const std::size_t at = reason.find(path.string());
    if (at <= 1) {  // "NAME: ..." or "`NAME' ..."
      std::size_t end = at + path.string().size();
      while (end < reason.size() && std::strchr("': ", reason[end]) != nullptr) ++end;
      reason.erase(0, end);
    }
    error = path.string() + ": " + reason;
  } else if (GDALGetRasterCount(dataset.get()) == 0) {
    error = path.string() + ": holds no raster band";
    dataset.reset();
  }
  return dataset;
}

}  // namespace importer
