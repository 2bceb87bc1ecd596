// target_grid.cpp -- choosing the projection and the rectangle of ground the terrain shows.
#include "target_grid.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace importer {

namespace {

std::string Wkt(const OGRSpatialReference& srs) {
  char* text = nullptr;
  srs.exportToWkt(&text);
  std::string wkt = text ? text : "";
  CPLFree(text);
  return wkt;
}

// The UTM zone of the centre keeps the scale error below 0.1 % across a tile of a degree or two.
OGRSpatialReference UtmFor(const OGRSpatialReference& geographic, double lon, double lat) {
  OGRSpatialReference utm;
  utm.CopyGeogCSFrom(&geographic);
  const int zone = std::clamp(static_cast<int>(std::floor((lon + 180.0) / 6.0)) + 1, 1, 60);
  utm.SetUTM(zone, lat >= 0.0);
  utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return utm;
}

// Points along the four edges of the picture, in the target projection; the largest rectangle
// whose sides stay inside them. Which edge is west, east, south or north follows from where its
// points land, so flipped pictures work too.
bool InscribedRectangle(GDALDatasetH dataset, const double* gt, OGRCoordinateTransformation& toTarget, Ground& g) {
  const int w = GDALGetRasterXSize(dataset);
  const int h = GDALGetRasterYSize(dataset);
  constexpr int kSteps = 16;
  std::vector<double> xs[2];  // the picture's left and right edges
  std::vector<double> ys[2];  // its top and bottom
  for (int edge = 0; edge < 4; ++edge) {
    for (int i = 0; i <= kSteps; ++i) {
      const double f = static_cast<double>(i) / kSteps;
      const double px = edge < 2 ? edge * w : f * w;
      const double py = edge < 2 ? f * h : (edge - 2) * h;
      double x = gt[0] + px * gt[1] + py * gt[2];
      double y = gt[3] + px * gt[4] + py * gt[5];
      if (!toTarget.Transform(1, &x, &y)) return false;
      (edge < 2 ? xs[edge] : ys[edge - 2]).push_back(edge < 2 ? x : y);
    }
  }
  const auto mean = [](const std::vector<double>& v) { return 0.5 * (v.front() + v.back()); };
  const int west = mean(xs[0]) < mean(xs[1]) ? 0 : 1;
  const int south = mean(ys[0]) < mean(ys[1]) ? 0 : 1;
  g.minX = *std::max_element(xs[west].begin(), xs[west].end());
  g.maxX = *std::min_element(xs[1 - west].begin(), xs[1 - west].end());
  g.minY = *std::max_element(ys[south].begin(), ys[south].end());
  g.maxY = *std::min_element(ys[1 - south].begin(), ys[1 - south].end());
  return g.maxX > g.minX && g.maxY > g.minY;
}

}  // namespace

bool DescribeGround(GDALDatasetH dataset, Ground& ground, std::string& error) {
  const int w = GDALGetRasterXSize(dataset);
  const int h = GDALGetRasterYSize(dataset);
  double gt[6];
  const OGRSpatialReference* source = OGRSpatialReference::FromHandle(GDALGetSpatialRef(dataset));
  if (GDALGetGeoTransform(dataset, gt) != CE_None || source == nullptr || source->IsEmpty()) {
    ground = Ground{"", 0.0, 0.0, static_cast<double>(w), static_cast<double>(h), 1.0, 0.0};
    return true;
  }
  OGRSpatialReference from(*source);
  from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference target(from);
  if (from.IsGeographic()) {
    const double lon = gt[0] + 0.5 * w * gt[1] + 0.5 * h * gt[2];
    const double lat = gt[3] + 0.5 * w * gt[4] + 0.5 * h * gt[5];
    target = UtmFor(from, lon, lat);
  }
  const std::unique_ptr<OGRCoordinateTransformation> toTarget(OGRCreateCoordinateTransformation(&from, &target));
  if (!toTarget || !InscribedRectangle(dataset, gt, *toTarget, ground)) {
    error = "cannot place its georeference in a metric projection";
    return false;
  }
  ground.srsWkt = Wkt(target);
  ground.metresPerUnit = target.GetLinearUnits();
  ground.dataCell = std::sqrt((ground.maxX - ground.minX) * (ground.maxY - ground.minY) / (static_cast<double>(w) * h));
  return true;
}

TargetGrid PlanGrid(const Ground& ground, int32_t width, int32_t height) {
  TargetGrid grid;
  grid.width = width;
  grid.height = height;
  grid.srsWkt = ground.srsWkt;
  grid.metresPerUnit = ground.metresPerUnit;
  grid.cell = std::min((ground.maxX - ground.minX) / width, (ground.maxY - ground.minY) / height);
  grid.shrinking = grid.cell > ground.dataCell * 1.0001;
  const double left = 0.5 * (ground.minX + ground.maxX) - 0.5 * grid.cell * width;
  const double middleY = 0.5 * (ground.minY + ground.maxY);
  // A projection's y grows north, a picture's rows grow down: the grid's top row is north in both.
  const bool georeferenced = !ground.srsWkt.empty();
  const double top = middleY + (georeferenced ? 0.5 : -0.5) * grid.cell * height;
  grid.geoTransform = {left, grid.cell, 0.0, top, 0.0, georeferenced ? -grid.cell : grid.cell};
  return grid;
}

}  // namespace importer
