// colour_picture.h -- the pictures given with --colour, laid onto the terrain's grid a few rows at
// a time.
#pragma once

#include <gdal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dataset.h"
#include "raster.h"
#include "sources.h"
#include "target_grid.h"

namespace importer {

class ColourPicture {
 public:
  // Georeferenced pictures are warped by their georeference and mosaicked like the elevation. A
  // single one without is taken to cover exactly what the elevation (`elevation`, the datasets of
  // its groups) covers. Grey pictures become grey colours, a palette is expanded, an alpha band is
  // dropped. On failure `error` names the file and says why.
  bool Find(const std::vector<std::filesystem::path>& operands, const std::vector<GDALDatasetH>& elevation,
            std::string& error);

  // A thread's own datasets of the pictures, ready for Rows.
  bool Open(std::vector<Dataset>& datasets, std::string& error) const;

  // Red, green and blue of the rows [first, first + count) of `grid`.
  bool Rows(const std::vector<Dataset>& datasets, const TargetGrid& grid, int32_t first, int32_t count,
            Colours& colours, std::string& error) const;

 private:
  Sources sources_;
  bool palette_ = false;
  // A picture without georeference over georeferenced elevation: the elevation's corners and
  // projection, lent to it.
  std::string lentWkt_;
  double lentCorners_[4] = {};  // west, north, east, south
  // For a grid without georeference: the picture's pixels per pixel of the elevation picture.
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
};

}  // namespace importer
