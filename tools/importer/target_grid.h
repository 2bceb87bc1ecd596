// target_grid.h -- where the terrain's map points lie: a conformal projection with square cells,
// over the area asked for or all the data.
#pragma once

#include <gdal.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "import_options.h"

namespace importer {

// The ground the terrain shows, as an axis-aligned rectangle of the map's projection.
struct Ground {
  std::string srsWkt;   // metric projection; empty when the data has no georeference
  std::string srsName;  // how the summary names it
  double minX = 0.0;    // in the projection's units, or in the picture's pixels (y down)
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  double dataCell = 1.0;       // the data's own cell side, as the square of the same area (its finest)
  double metresPerUnit = 0.0;  // 0 when unknown
};

// The map's projection is --crs, or the UTM zone of the area's centre when the area lies within
// that zone, or else a conformal projection centred on it (transverse Mercator for an area taller
// than wide, Lambert conformal conic for a wider one, Mercator for a wide one on the equator), on
// the data's own datum. The area is the largest rectangle inside --bounds, or the bounding
// rectangle of the largest rectangles inside each group of `sources`. A picture without
// georeference is its own pixel grid. On failure `error` says why.
bool DescribeGround(const std::vector<GDALDatasetH>& sources, const ImportOptions& options, Ground& ground,
                    std::string& error);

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

// Metres on the ground (on the projection's ellipsoid) a cell's side spans at the grid's centre,
// east and north alike for a conformal projection; 0 for a grid without georeference.
double GroundCellMetres(const TargetGrid& grid);

// Carries points of the grid's projection to longitude and latitude on its own datum.
class ToDegrees {
 public:
  explicit ToDegrees(const TargetGrid& grid);
  ~ToDegrees();
  // False when the projection cannot take the point there.
  bool operator()(double& x, double& y) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace importer
