// georeference.cpp -- the projection's name, the scales and the lattice, one record a line.
#include "georeference.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace importer {

namespace {

// The lattice's spacing on the ground stays within this, where bilinear interpolation of
// latitude and longitude errs by a few metres at most; and its count of cells within these.
constexpr double kLatticeMetres = 8000.0;
constexpr int kFewestCells = 16;
constexpr int kMostCells = 256;

std::string CrsLine(const TargetGrid& grid) {
  OGRSpatialReference srs(grid.srsWkt.c_str());
  if (srs.AutoIdentifyEPSG() == OGRERR_NONE && srs.GetAuthorityName(nullptr) != nullptr &&
      std::string(srs.GetAuthorityName(nullptr)) == "EPSG" && srs.GetAuthorityCode(nullptr) != nullptr) {
    return std::string("EPSG:") + srs.GetAuthorityCode(nullptr);
  }
  char* proj = nullptr;
  srs.exportToProj4(&proj);
  std::string line = proj != nullptr ? proj : "";
  CPLFree(proj);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Where the map's point (x, y) (map units, y = 0 at the bottom) lies on the working grid, in the
// grid's pixels (rows from the top): mirror folds each half back onto the first.
void OnWorkingGrid(double x, double y, int32_t mapWidth, int32_t mapHeight, WrapMode wrap, double& column,
                   double& row) {
  column = x;
  row = mapHeight - y;
  if (wrap == WrapMode::kMirror) {
    if (column > 0.5 * mapWidth) column = mapWidth - column;
    if (row > 0.5 * mapHeight) row = mapHeight - row;
  }
}

}  // namespace

std::string GeoreferenceText(const TargetGrid& grid, int32_t mapWidth, int32_t mapHeight, WrapMode wrap,
                             const HeightScale& scale, double cellMetres, std::string& error) {
  const double extent = std::max(mapWidth, mapHeight) * cellMetres;
  int cells = static_cast<int>(std::ceil(extent / kLatticeMetres));
  cells = std::clamp(cells + (cells % 2), kFewestCells, kMostCells);  // even, for the folds of mirror
  char line[256];
  std::string text = "# flyover georeference\nversion 1\n";
  text += "crs " + CrsLine(grid) + "\n";
  std::snprintf(line, sizeof line, "size %d %d\n", mapWidth, mapHeight);
  text += line;
  std::snprintf(line, sizeof line, "cell-metres %.9g\n", cellMetres);
  text += line;
  std::snprintf(line, sizeof line, "height-metres %.9g\n", double{scale.metresPerStep});
  text += line;
  std::snprintf(line, sizeof line, "height-zero-metres %.9g\n",
                double{scale.base} - double{kFirstLandHeight} * scale.metresPerStep);
  text += line;
  std::snprintf(line, sizeof line, "sea-level-metres %.9g\n", double{scale.seaLevel});
  text += line;
  if (wrap == WrapMode::kMirror) text += "# mirrored: each quarter of the map is the same ground\n";
  std::snprintf(line, sizeof line, "lattice %d\n", cells);
  text += line;
  const ToDegrees toDegrees(grid);
  const std::array<double, 6>& gt = grid.geoTransform;
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      const double x = static_cast<double>(i) * mapWidth / cells;
      const double y = static_cast<double>(j) * mapHeight / cells;
      double column = 0.0;
      double row = 0.0;
      OnWorkingGrid(x, y, mapWidth, mapHeight, wrap, column, row);
      double lon = gt[0] + column * gt[1] + row * gt[2];
      double lat = gt[3] + column * gt[4] + row * gt[5];
      if (!toDegrees(lon, lat)) {
        error = "cannot tell where the map's point " + std::to_string(x) + "," + std::to_string(y) + " lies";
        return "";
      }
      std::snprintf(line, sizeof line, "point %.10g %.10g %.9f %.9f\n", x, y, lat, lon);
      text += line;
    }
  }
  return text;
}

}  // namespace importer
