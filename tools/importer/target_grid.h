// target_grid.h -- where the terrain's map points lie: a metric projection with square cells.
#pragma once

#include <gdal.h>

#include <array>
#include <cstdint>
#include <string>

namespace importer {

// The ground an elevation file covers, as an axis-aligned rectangle inside its footprint.
struct Ground {
  std::string srsWkt;  // metric projection; empty when the file has no georeference
  double minX = 0.0;   // in the projection's units, or in the picture's pixels (y down)
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  double dataCell = 1.0;       // the data's own cell side, as the square of the same area
  double metresPerUnit = 0.0;  // 0 when unknown
};

// Geographic data (degrees) goes to the UTM zone of its centre, projected data stays in its
// projection, a picture without georeference is its own pixel grid. On failure `error` says why.
bool DescribeGround(GDALDatasetH dataset, Ground& ground, std::string& error);

struct TargetGrid {
  int32_t width = 0;
  int32_t height = 0;
  std::string srsWkt;                    // as Ground
  std::array<double, 6> geoTransform{};  // GDAL's: pixel corner to projection, or to picture pixels
  double cell = 0.0;                     // side of a cell in ground units
  double metresPerUnit = 0.0;
  bool shrinking = false;  // coarser than the data: resampling averages

  double CellMetres() const { return cell * metresPerUnit; }
};

// Square cells of the largest size at which a width x height grid, centred, still fits the ground.
TargetGrid PlanGrid(const Ground& ground, int32_t width, int32_t height);

}  // namespace importer
