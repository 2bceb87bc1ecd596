// target_grid.cpp -- choosing the projection and the rectangle of ground the terrain shows.
#include "target_grid.h"

#include <geodesic.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "dataset.h"

namespace importer {

namespace {

// An area counts as within the UTM zone of its centre while it reaches no further than this
// past the zone's edges: a one-degree tile on a zone line stays in one zone.
constexpr double kZoneSlack = 0.5;
// Points along each edge of an area, where it is carried into another projection.
constexpr int kEdgeSteps = 16;

struct Rect {
  double minX = INFINITY;
  double minY = INFINITY;
  double maxX = -INFINITY;
  double maxY = -INFINITY;

  void Include(const Rect& r) {
    minX = std::min(minX, r.minX);
    minY = std::min(minY, r.minY);
    maxX = std::max(maxX, r.maxX);
    maxY = std::max(maxY, r.maxY);
  }
  double Area() const { return (maxX - minX) * (maxY - minY); }
};

// Maps the unit square, (0, 0) at one corner of an area, to the area's own coordinates.
using Place = std::function<void(double u, double v, double& x, double& y)>;

std::string Wkt(const OGRSpatialReference& srs) {
  char* text = nullptr;
  srs.exportToWkt(&text);
  std::string wkt = text ? text : "";
  CPLFree(text);
  return wkt;
}

OGRSpatialReference Traditional(const OGRSpatialReference& srs) {
  OGRSpatialReference copy(srs);
  copy.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return copy;
}

std::unique_ptr<OGRCoordinateTransformation> Transform(const OGRSpatialReference& from, const OGRSpatialReference& to) {
  return std::unique_ptr<OGRCoordinateTransformation>(OGRCreateCoordinateTransformation(&from, &to));
}

Place DatasetPlace(GDALDatasetH dataset) {
  std::array<double, 6> gt{};
  GDALGetGeoTransform(dataset, gt.data());
  const double w = GDALGetRasterXSize(dataset);
  const double h = GDALGetRasterYSize(dataset);
  return [gt, w, h](double u, double v, double& x, double& y) {
    x = gt[0] + u * w * gt[1] + v * h * gt[2];
    y = gt[3] + u * w * gt[4] + v * h * gt[5];
  };
}

// Calls visit(edge, x, y) for points along the four edges of the area (0 and 1: u = 0 and u = 1,
// 2 and 3: v = 0 and v = 1), carried into another projection by `to`; false when one cannot be.
bool ForEdgePoints(const Place& place, OGRCoordinateTransformation& to,
                   const std::function<void(int edge, double x, double y)>& visit) {
  for (int edge = 0; edge < 4; ++edge) {
    for (int i = 0; i <= kEdgeSteps; ++i) {
      const double f = static_cast<double>(i) / kEdgeSteps;
      double x = 0.0;
      double y = 0.0;
      place(edge < 2 ? edge : f, edge < 2 ? f : edge - 2, x, y);
      if (!to.Transform(1, &x, &y)) return false;
      visit(edge, x, y);
    }
  }
  return true;
}

// The largest rectangle whose sides stay inside the area's edges in the target projection. Which
// edge is west, east, south or north follows from where its points land, so flipped pictures work
// too.
bool InscribedRectangle(const Place& place, OGRCoordinateTransformation& toTarget, Rect& r) {
  std::vector<double> xs[2];  // the area's u = 0 and u = 1 edges
  std::vector<double> ys[2];  // its v = 0 and v = 1 edges
  if (!ForEdgePoints(place, toTarget, [&](int edge, double x, double y) {
        (edge < 2 ? xs[edge] : ys[edge - 2]).push_back(edge < 2 ? x : y);
      })) {
    return false;
  }
  const auto mean = [](const std::vector<double>& v) { return 0.5 * (v.front() + v.back()); };
  const int west = mean(xs[0]) < mean(xs[1]) ? 0 : 1;
  const int south = mean(ys[0]) < mean(ys[1]) ? 0 : 1;
  r.minX = *std::max_element(xs[west].begin(), xs[west].end());
  r.maxX = *std::min_element(xs[1 - west].begin(), xs[1 - west].end());
  r.minY = *std::max_element(ys[south].begin(), ys[south].end());
  r.maxY = *std::min_element(ys[1 - south].begin(), ys[1 - south].end());
  return r.maxX > r.minX && r.maxY > r.minY;
}

// The bounding rectangle of an area's edges in another projection (for its longitudes and latitudes).
bool Extent(const Place& place, OGRCoordinateTransformation& to, Rect& r) {
  return ForEdgePoints(place, to, [&r](int, double x, double y) { r.Include({x, y, x, y}); });
}

// A conformal projection for an area of longitudes and latitudes `area`, on `geographic`'s datum.
OGRSpatialReference ConformalFor(const OGRSpatialReference& geographic, const Rect& area, std::string& name) {
  OGRSpatialReference target;
  target.CopyGeogCSFrom(&geographic);
  const double lon = 0.5 * (area.minX + area.maxX);
  const double lat = 0.5 * (area.minY + area.maxY);
  const int zone = std::clamp(static_cast<int>(std::floor((lon + 180.0) / 6.0)) + 1, 1, 60);
  const double zoneWest = -180.0 + 6.0 * (zone - 1);
  char text[160];
  if (area.minX >= zoneWest - kZoneSlack && area.maxX <= zoneWest + 6.0 + kZoneSlack) {
    // The UTM zone keeps the scale within 0.1 % across a zone's width.
    target.SetUTM(zone, lat >= 0.0);
    std::snprintf(text, sizeof text, "UTM zone %d%c", zone, lat >= 0.0 ? 'N' : 'S');
  } else {
    const double wide = (area.maxX - area.minX) * std::cos(lat * M_PI / 180.0);
    const double tall = area.maxY - area.minY;
    if (tall >= wide) {
      target.SetTM(lat, lon, 1.0, 0.0, 0.0);
      std::snprintf(text, sizeof text, "transverse Mercator on the meridian %.4g", lon);
    } else if (area.minY < 0.0 && area.maxY > 0.0) {
      target.SetMercator2SP(lat, 0.0, lon, 0.0, 0.0);
      std::snprintf(text, sizeof text, "Mercator true at latitude %.4g", lat);
    } else {
      // Standard parallels a sixth of the way in from each edge keep the scale error about even.
      const double first = area.minY + tall / 6.0;
      const double second = area.maxY - tall / 6.0;
      target.SetLCC(first, second, lat, lon, 0.0, 0.0);
      std::snprintf(text, sizeof text, "Lambert conformal conic on the parallels %.4g and %.4g", first, second);
    }
  }
  name = text;
  return Traditional(target);
}

bool UserSrs(const std::string& text, const char* option, OGRSpatialReference& srs, std::string& error) {
  if (srs.SetFromUserInput(text.c_str()) != OGRERR_NONE) {
    error = std::string(option) + " '" + text + "' is not a coordinate system GDAL knows";
    return false;
  }
  srs = Traditional(srs);
  return true;
}

}  // namespace

bool DescribeGround(const std::vector<GDALDatasetH>& sources, const ImportOptions& options, Ground& ground,
                    std::string& error) {
  GDALDatasetH first = sources.front();
  if (!HasGeoreference(first)) {
    if (options.bounds.given || !options.crs.empty()) {
      error = "has no georeference, which --bounds and --crs need";
      return false;
    }
    const double w = GDALGetRasterXSize(first);
    const double h = GDALGetRasterYSize(first);
    ground = Ground{"", "its own pixels", 0.0, 0.0, w, h, 1.0, 0.0};
    return true;
  }
  const OGRSpatialReference data = Traditional(*OGRSpatialReference::FromHandle(GDALGetSpatialRef(first)));
  const OGRSpatialReference geographic = [&] {
    OGRSpatialReference g;
    g.CopyGeogCSFrom(&data);
    return Traditional(g);
  }();

  // The area, in its own coordinates, and its longitudes and latitudes.
  OGRSpatialReference boundsSrs = geographic;
  if (options.bounds.crs == "data") {
    boundsSrs = data;
  } else if (!options.bounds.crs.empty() && !UserSrs(options.bounds.crs, "--bounds-crs", boundsSrs, error)) {
    return false;
  }
  const Bounds& b = options.bounds;
  const Place boundsPlace = [b](double u, double v, double& x, double& y) {
    x = b.west + u * (b.east - b.west);
    y = b.north - v * (b.north - b.south);
  };
  Rect lonLat;
  bool placed = true;
  if (b.given) {
    const auto toDegrees = Transform(boundsSrs, geographic);
    placed = toDegrees && Extent(boundsPlace, *toDegrees, lonLat);
  } else {
    for (GDALDatasetH source : sources) {
      const auto toDegrees =
          Transform(Traditional(*OGRSpatialReference::FromHandle(GDALGetSpatialRef(source))), geographic);
      placed = placed && toDegrees && Extent(DatasetPlace(source), *toDegrees, lonLat);
    }
  }
  if (!placed) {
    error = "cannot place its georeference on the globe";
    return false;
  }

  OGRSpatialReference target;
  if (!options.crs.empty()) {
    if (!UserSrs(options.crs, "--crs", target, error)) return false;
    if (!target.IsProjected()) {
      error = "--crs '" + options.crs + "' is not a projection: the map needs one in metres or feet";
      return false;
    }
    ground.srsName = options.crs;
  } else {
    target = ConformalFor(geographic, lonLat, ground.srsName);
  }

  Rect area;
  double finest = INFINITY;
  for (GDALDatasetH source : sources) {
    const auto toTarget = Transform(Traditional(*OGRSpatialReference::FromHandle(GDALGetSpatialRef(source))), target);
    Rect own;
    if (!toTarget || !InscribedRectangle(DatasetPlace(source), *toTarget, own)) {
      error = "cannot place its georeference in the map's projection";
      return false;
    }
    area.Include(own);
    const double pixels = static_cast<double>(GDALGetRasterXSize(source)) * GDALGetRasterYSize(source);
    finest = std::min(finest, std::sqrt(own.Area() / pixels));
  }
  if (b.given) {
    const auto toTarget = Transform(boundsSrs, target);
    area = Rect();
    if (!toTarget || !InscribedRectangle(boundsPlace, *toTarget, area)) {
      error = "cannot place --bounds in the map's projection";
      return false;
    }
  }
  ground.srsWkt = Wkt(target);
  ground.minX = area.minX;
  ground.minY = area.minY;
  ground.maxX = area.maxX;
  ground.maxY = area.maxY;
  ground.dataCell = finest;
  ground.metresPerUnit = target.GetLinearUnits();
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

struct ToDegrees::State {
  OGRSpatialReference projected;
  OGRSpatialReference geographic;
  std::unique_ptr<OGRCoordinateTransformation> transform;
};

ToDegrees::ToDegrees(const TargetGrid& grid) : state_(std::make_unique<State>()) {
  state_->projected.importFromWkt(grid.srsWkt.c_str());
  state_->projected = Traditional(state_->projected);
  state_->geographic.CopyGeogCSFrom(&state_->projected);
  state_->geographic = Traditional(state_->geographic);
  state_->transform = Transform(state_->projected, state_->geographic);
}

ToDegrees::~ToDegrees() = default;

bool ToDegrees::operator()(double& x, double& y) const {
  return state_->transform && state_->transform->Transform(1, &x, &y);
}

double GroundCellMetres(const TargetGrid& grid) {
  if (grid.srsWkt.empty()) return 0.0;
  const ToDegrees toDegrees(grid);
  const std::array<double, 6>& gt = grid.geoTransform;
  const double x = gt[0] + 0.5 * grid.width * gt[1];
  const double y = gt[3] + 0.5 * grid.height * gt[5];
  double lon[3] = {x, x + grid.cell, x};
  double lat[3] = {y, y, y + grid.cell};
  for (int i = 0; i < 3; ++i) {
    if (!toDegrees(lon[i], lat[i])) return grid.CellMetres();
  }
  OGRSpatialReference srs(grid.srsWkt.c_str());
  geod_geodesic g;
  geod_init(&g, srs.GetSemiMajor(), srs.GetInvFlattening() > 0.0 ? 1.0 / srs.GetInvFlattening() : 0.0);
  double east = 0.0;
  double north = 0.0;
  geod_inverse(&g, lat[0], lon[0], lat[1], lon[1], &east, nullptr, nullptr);
  geod_inverse(&g, lat[0], lon[0], lat[2], lon[2], &north, nullptr, nullptr);
  return 0.5 * (east + north);
}

}  // namespace importer
