// dataset.h -- a GDAL dataset that closes itself, and opening one with the reason it failed.
#pragma once

#include <gdal.h>

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

namespace importer {

struct DatasetCloser {
  void operator()(GDALDatasetH dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<std::remove_pointer_t<GDALDatasetH>, DatasetCloser>;

// Registers GDAL's drivers and keeps its messages for the error text instead of printing them.
void StartGdal();

// Opens `path` for reading; on failure `error` names the file and gives GDAL's reason.
Dataset OpenRaster(const std::filesystem::path& path, std::string& error);

// Whether `dataset` says where it lies: a geotransform and a coordinate system that is not empty.
bool HasGeoreference(GDALDatasetH dataset);

// GDAL's last message, or `fallback` when it has none.
std::string GdalReason(const char* fallback);

}  // namespace importer
