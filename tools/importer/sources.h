// sources.h -- the files of one terrain (elevation, or the colour picture), found, checked and
// grouped so that GDAL can mosaic them.
#pragma once

#include <gdal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dataset.h"

namespace importer {

class Sources {
 public:
  // Every operand is a file GDAL reads (a .vrt mosaic among them) or a folder, whose rasters are
  // taken in name order (other files in it are passed over). Each file is opened once to check it;
  // files of one projection, resolution and number of bands become one group. Several files must
  // all be georeferenced. On failure `error` names the file or folder and says why.
  bool Find(const std::vector<std::filesystem::path>& operands, std::string& error);

  std::size_t FileCount() const { return files_; }
  bool Georeferenced() const { return georeferenced_; }
  // The first file, for messages about the whole.
  const std::string& First() const { return groups_.front().front(); }

  // Datasets of the groups, one each (a virtual mosaic for a group of several files), ordered from
  // the coarsest resolution to the finest, so that where they overlap a warp keeps the finest. Each
  // thread opens its own. On failure `error` names the file and says why.
  bool Open(std::vector<Dataset>& datasets, std::string& error) const;

 private:
  std::vector<std::vector<std::string>> groups_;
  std::size_t files_ = 0;
  bool georeferenced_ = false;
};

// The handles of `datasets`, as GDAL's calls take them.
std::vector<GDALDatasetH> Handles(const std::vector<Dataset>& datasets);

}  // namespace importer
