// sources.cpp -- folders listed, files opened, groups keyed by projection, resolution and bands,
// and each group built into a virtual mosaic by GDAL.
#include "sources.h"

#include <gdal_utils.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>

#include "gdal_arguments.h"

namespace importer {

namespace {

// What makes files fit one virtual mosaic.
struct GroupKey {
  std::string wkt;
  double cellX = 0.0;
  double cellY = 0.0;
  int bands = 0;

  bool Matches(const GroupKey& other) const {
    const auto near = [](double a, double b) {
      return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
    };
    if (bands != other.bands || !near(cellX, other.cellX) || !near(cellY, other.cellY)) return false;
    if (wkt == other.wkt) return true;
    OGRSpatialReference a(wkt.c_str());
    OGRSpatialReference b(other.wkt.c_str());
    return a.IsSame(&b);
  }
};

bool KeyOf(GDALDatasetH dataset, GroupKey& key) {
  if (!HasGeoreference(dataset)) return false;
  double gt[6];
  GDALGetGeoTransform(dataset, gt);
  char* wkt = nullptr;
  OGRSpatialReference::FromHandle(GDALGetSpatialRef(dataset))->exportToWkt(&wkt);
  key.wkt = wkt != nullptr ? wkt : "";
  CPLFree(wkt);
  key.cellX = std::hypot(gt[1], gt[4]);
  key.cellY = std::hypot(gt[2], gt[5]);
  key.bands = GDALGetRasterCount(dataset);
  return true;
}

// The files of a folder GDAL takes for rasters, by name.
std::vector<std::filesystem::path> RastersIn(const std::filesystem::path& folder, std::string& error) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  // Stepped with the error code too: the range-for's step would throw where the listing fails.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    if (GDALIdentifyDriverEx(it->path().c_str(), GDAL_OF_RASTER, nullptr, nullptr) != nullptr) {
      found.push_back(it->path());
    }
  }
  if (ec)
    error = folder.string() + ": " + ec.message();
  else if (found.empty())
    error = folder.string() + ": holds no raster GDAL can read";
  std::sort(found.begin(), found.end());
  return found;
}

// Where no file of a mosaic lies it reads as its no-data value: the files' own, or for files that
// declare none one their data cannot hold, so that a missing file is a void and not a height. The
// files' own voids pass through as that value, so the mosaic need not test them itself (which
// would make GDAL read every point through its slow path).
std::string NoDataFor(GDALDatasetH dataset) {
  GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
  int has = 0;
  const double own = GDALGetRasterNoDataValue(band, &has);
  if (has) return std::isnan(own) ? "nan" : CPLSPrintf("%.17g", own);
  switch (GDALGetRasterDataType(band)) {
    case GDT_Byte:
      return "255";
    case GDT_UInt16:
      return "65535";
    case GDT_Int16:
      return "-32768";
    case GDT_UInt32:
      return "4294967295";
    case GDT_Int32:
      return "-2147483648";
    default:
      return "nan";
  }
}

Dataset Mosaic(const std::vector<std::string>& files, GDALDatasetH first, std::string& error) {
  GdalArguments args;
  args.Add("-srcnodata").Add("None").Add("-vrtnodata").Add(NoDataFor(first));
  GDALBuildVRTOptions* options = GDALBuildVRTOptionsNew(args.List(), nullptr);
  std::vector<const char*> names;
  for (const std::string& f : files) names.push_back(f.c_str());
  CPLErrorReset();
  Dataset vrt(GDALBuildVRT("", static_cast<int>(names.size()), nullptr, names.data(), options, nullptr));
  GDALBuildVRTOptionsFree(options);
  if (!vrt) error = files.front() + ": " + GdalReason("cannot be mosaicked with the others");
  return vrt;
}

}  // namespace

bool Sources::Find(const std::vector<std::filesystem::path>& operands, std::string& error) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& operand : operands) {
    std::error_code ec;
    if (std::filesystem::is_directory(operand, ec)) {
      const std::vector<std::filesystem::path> inside = RastersIn(operand, error);
      if (!error.empty()) return false;
      files.insert(files.end(), inside.begin(), inside.end());
    } else {
      files.push_back(operand);
    }
  }
  std::vector<GroupKey> keys;
  groups_.clear();
  for (const std::filesystem::path& file : files) {
    const Dataset dataset = OpenRaster(file, error);
    if (!dataset) return false;
    GroupKey key;
    const bool placed = KeyOf(dataset.get(), key);
    if (!placed && files.size() > 1) {
      error = file.string() + ": has no georeference, so it cannot be placed beside the other files";
      return false;
    }
    georeferenced_ = placed;
    std::size_t g = 0;
    while (g < keys.size() && !keys[g].Matches(key)) ++g;
    if (g == keys.size()) {
      keys.push_back(key);
      groups_.emplace_back();
    }
    groups_[g].push_back(file.string());
  }
  files_ = files.size();
  // Coarsest first: a warp of several sources lets the later ones win where they overlap.
  std::vector<std::size_t> order(groups_.size());
  for (std::size_t g = 0; g < order.size(); ++g) order[g] = g;
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
    return keys[a].cellX * keys[a].cellY > keys[b].cellX * keys[b].cellY;
  });
  std::vector<std::vector<std::string>> sorted;
  for (std::size_t g : order) sorted.push_back(std::move(groups_[g]));
  groups_ = std::move(sorted);
  return true;
}

bool Sources::Open(std::vector<Dataset>& datasets, std::string& error) const {
  datasets.clear();
  for (const std::vector<std::string>& group : groups_) {
    Dataset first = OpenRaster(group.front(), error);
    if (!first) return false;
    if (group.size() == 1) {
      datasets.push_back(std::move(first));
      continue;
    }
    Dataset vrt = Mosaic(group, first.get(), error);
    if (!vrt) return false;
    datasets.push_back(std::move(vrt));
  }
  return true;
}

std::vector<GDALDatasetH> Handles(const std::vector<Dataset>& datasets) {
  std::vector<GDALDatasetH> handles;
  for (const Dataset& d : datasets) handles.push_back(d.get());
  return handles;
}

}  // namespace importer
