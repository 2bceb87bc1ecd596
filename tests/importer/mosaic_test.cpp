// mosaic_test.cpp -- many tiles, one terrain: no seam where tiles meet, a missing tile filled,
// --bounds cutting where it says, a .vrt giving the terrain of its files, square cells on a strip
// across two UTM zones, and the georeference describing the whole, as the viewer reads it.
#include <gdal_utils.h>
#include <geodesic.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <utility>

#include "dataset.h"
#include "georeference/georeference.h"
#include "import_fixture.h"
#include "synthetic_sources.h"

namespace importer_test {
namespace {

constexpr int32_t kSide = 1201;  // 3 arc-second tiles
constexpr int32_t kOut = 512;

importer::ImportOptions Options(std::vector<std::filesystem::path> elevation, int32_t side = kOut) {
  importer::ImportOptions options;
  options.elevation = std::move(elevation);
  options.width = options.height = side;
  options.wrap = importer::WrapMode::kNone;
  return options;
}

// The lattice of georeference.txt, in the file's order (map row by map row from y = 0, x
// ascending): map x, map y, latitude, longitude.
struct LatticePoint {
  double x, y, lat, lon;
};
std::vector<LatticePoint> Lattice(const std::string& text) {
  std::vector<LatticePoint> points;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string word;
    LatticePoint p{};
    if (fields >> word && word == "point" && fields >> p.x >> p.y >> p.lat >> p.lon) points.push_back(p);
  }
  return points;
}

// Map point (column, row from the south) of longitude and latitude `lon`, `lat`, by the working grid.
std::pair<double, double> MapPoint(const Imported& map, double lon, double lat) {
  OGRSpatialReference grid(map.summary.grid.srsWkt.c_str());
  grid.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference degrees;
  degrees.CopyGeogCSFrom(&grid);
  degrees.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const std::unique_ptr<OGRCoordinateTransformation> to(OGRCreateCoordinateTransformation(&degrees, &grid));
  double x = lon;
  double y = lat;
  EXPECT_TRUE(to->Transform(1, &x, &y));
  const auto& gt = map.summary.grid.geoTransform;
  return {(x - gt[0]) / gt[1], map.images.height - (y - gt[3]) / gt[5]};
}

class TwoByTwo : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    for (int32_t lat : {46, 47}) {
      for (int32_t lon : {7, 8}) WriteSmoothTile(dir_->Path(), lat, lon, kSide);
    }
    whole_ = new Imported(ImportAndLoad(Options({dir_->Path()})));
  }
  static void TearDownTestSuite() {
    delete whole_;
    delete dir_;
  }
  static TempDir* dir_;
  static Imported* whole_;
};

TempDir* TwoByTwo::dir_ = nullptr;
Imported* TwoByTwo::whole_ = nullptr;

// Where a line of the map crosses the meridian 8 E (across x) or the parallel 47 N (across y), the
// step between the two map points either side of it is no larger than the largest of the three
// steps on either side (give or take the 1/32 of a height unit they are rounded to).
TEST_F(TwoByTwo, TilesMeetWithoutASeam) {
  ASSERT_TRUE(whole_->ok) << whole_->error;
  EXPECT_EQ(whole_->summary.files, 4u);
  for (bool acrossX : {true, false}) {
    SCOPED_TRACE(acrossX ? "across the meridian" : "across the parallel");
    int crossings = 0;
    for (double f = 0.05; f < 0.95; f += 0.01) {
      const auto [x, y] = acrossX ? MapPoint(*whole_, 8.0, 46.0 + 2.0 * f) : MapPoint(*whole_, 7.0 + 2.0 * f, 47.0);
      // The points whose centres lie either side of the line.
      const int32_t at = static_cast<int32_t>(std::floor((acrossX ? x : y) - 0.5));
      const int32_t line = static_cast<int32_t>(acrossX ? y : x);
      if (at < 4 || at + 5 >= kOut || line < 0 || line >= kOut) continue;
      const auto step = [&](int32_t k) {
        return std::abs(acrossX ? whole_->Height(k + 1, line) - whole_->Height(k, line)
                                : whole_->Height(line, k + 1) - whole_->Height(line, k));
      };
      int beside = 0;
      for (int32_t k : {at - 3, at - 2, at - 1, at + 1, at + 2, at + 3}) beside = std::max(beside, step(k));
      EXPECT_LE(step(at), beside + 1) << "at " << at << " on line " << line;
      ++crossings;
    }
    EXPECT_GT(crossings, 50);
  }
}

TEST_F(TwoByTwo, AMissingTileIsFilledOrMadeSea) {
  TempDir own;
  for (const auto& [lat, lon] : {std::pair{46, 7}, std::pair{46, 8}, std::pair{47, 7}}) {
    std::filesystem::copy(
        dir_->Path() / (std::string(lat == 46 ? "N46" : "N47") + (lon == 7 ? "E007" : "E008") + ".hgt"), own.Path());
  }
  for (bool sea : {false, true}) {
    SCOPED_TRACE(sea ? "--nodata-sea" : "filled");
    importer::ImportOptions options = Options({own.Path()});
    options.noDataIsSea = sea;
    const Imported three = ImportAndLoad(options);
    ASSERT_TRUE(three.ok) << three.error;
    // The north-east quarter, away from its shores, lies between the heights of the other three.
    int low = 1 << 16;
    int high = 0;
    for (int32_t y = 0; y < kOut; ++y) {
      for (int32_t x = 0; x < kOut; ++x) {
        if (x < kOut / 2 - 20 || y < kOut / 2 - 20) {
          low = std::min(low, whole_->Height(x, y));
          high = std::max(high, whole_->Height(x, y));
        }
      }
    }
    for (int32_t y = kOut / 2 + 40; y < kOut; y += 3) {
      for (int32_t x = kOut / 2 + 40; x < kOut; x += 3) {
        if (sea) {
          ASSERT_LT(three.Height(x, y), 7 * 32) << x << "," << y;
        } else {
          ASSERT_GE(three.Height(x, y), low) << x << "," << y;
          ASSERT_LE(three.Height(x, y), high) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(TwoByTwo, AVrtGivesTheTerrainOfItsFiles) {
  ASSERT_TRUE(whole_->ok) << whole_->error;
  TempDir own;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_->Path())) names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  std::vector<const char*> list;
  for (const std::string& n : names) list.push_back(n.c_str());
  const std::filesystem::path vrt = own.Path() / "alps.vrt";
  GDALClose(GDALBuildVRT(vrt.c_str(), static_cast<int>(list.size()), nullptr, list.data(), nullptr, nullptr));
  const Imported fromVrt = ImportAndLoad(Options({vrt}));
  ASSERT_TRUE(fromVrt.ok) << fromVrt.error;
  EXPECT_EQ(fromVrt.words, whole_->words);
  EXPECT_EQ(fromVrt.images.bgr, whole_->images.bgr);
  EXPECT_EQ(fromVrt.stored, whole_->stored);
}

// --bounds in degrees, in the data's own coordinates and in UTM metres: the map lies inside them,
// and its west and east edges (a square map on a taller area) reach them: exactly for a
// rectangle of the map's projection, within the lean of the meridians in it for degrees.
TEST_F(TwoByTwo, BoundsCutWhereTheySay) {
  const struct {
    const char* crs;
    double west, south, east, north;
    double reach;  // in the bounds' units
  } cases[] = {
      {"", 7.6, 46.4, 8.3, 47.5, 0.03},
      {"data", 7.6, 46.4, 8.3, 47.5, 0.03},
      {"EPSG:32632", 370000.0, 5150000.0, 410000.0, 5260000.0, 200.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("--bounds-crs '") + c.crs + "'");
    importer::ImportOptions options = Options({dir_->Path()}, 256);
    options.bounds = {true, c.west, c.south, c.east, c.north, c.crs};
    const Imported cut = ImportAndLoad(options);
    ASSERT_TRUE(cut.ok) << cut.error;
    OGRSpatialReference degrees;
    degrees.importFromEPSG(4326);
    degrees.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference boundsSrs;
    boundsSrs.SetFromUserInput(*c.crs == '\0' || std::string(c.crs) == "data" ? "EPSG:4326" : c.crs);
    boundsSrs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const std::unique_ptr<OGRCoordinateTransformation> to(OGRCreateCoordinateTransformation(&degrees, &boundsSrs));
    double westmost = INFINITY;
    double eastmost = -INFINITY;
    for (const LatticePoint& p : Lattice(cut.stored)) {
      double x = p.lon;
      double y = p.lat;
      ASSERT_TRUE(to->Transform(1, &x, &y));
      const double slack = 1e-9 * std::max(std::fabs(x), std::fabs(y));
      EXPECT_GE(x, c.west - slack) << p.x << "," << p.y;
      EXPECT_LE(x, c.east + slack) << p.x << "," << p.y;
      EXPECT_GE(y, c.south - slack) << p.x << "," << p.y;
      EXPECT_LE(y, c.north + slack) << p.x << "," << p.y;
      if (p.x == 0.0) westmost = std::min(westmost, x);
      if (p.x == 256.0) eastmost = std::max(eastmost, x);
    }
    EXPECT_LT(westmost - c.west, c.reach);
    EXPECT_LT(c.east - eastmost, c.reach);
  }
}

// The viewer reads the side file as it is written, and its lattice puts a place where GDAL's
// projection does, to a small part of a map step; and back.
TEST_F(TwoByTwo, TheViewerFindsPlacesWhereTheProjectionPutsThem) {
  ASSERT_TRUE(whole_->ok) << whole_->error;
  std::istringstream file(whole_->stored);
  georeference::Georeference geo;
  std::string error;
  ASSERT_TRUE(georeference::ParseGeoreference(file, geo, error)) << error;
  EXPECT_EQ(geo.width, kOut);
  EXPECT_NEAR(geo.cellMetres, whole_->summary.cellMetres, 1e-6);
  for (const auto& [lon, lat] : {std::pair{7.5, 46.5}, {8.0, 47.0}, {7.62, 47.41}, {8.37, 46.6}}) {
    SCOPED_TRACE(std::to_string(lat) + " N " + std::to_string(lon) + " E");
    const auto [x, y] = MapPoint(*whole_, lon, lat);
    ASSERT_TRUE(x > 0 && x < kOut && y > 0 && y < kOut) << "on the map: " << x << "," << y;
    const std::optional<georeference::MapPoint> found = georeference::LatLonToMap(geo, {lat, lon});
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->x, x, 0.05);
    EXPECT_NEAR(found->y, y, 0.05);
    const georeference::LatLon back = georeference::MapToLatLon(geo, found->x, found->y);
    EXPECT_NEAR(back.latitude, lat, 1e-9);
    EXPECT_NEAR(back.longitude, lon, 1e-9);
  }
}

// Geodesic metres between two longitude, latitude points on WGS 84.
double Metres(double lon0, double lat0, double lon1, double lat1) {
  geod_geodesic g;
  geod_init(&g, 6378137.0, 1.0 / 298.257223563);
  double metres = 0.0;
  geod_inverse(&g, lat0, lon0, lat1, lon1, &metres, nullptr, nullptr);
  return metres;
}

// Tiles from 5 E to 7 E straddle the line between UTM zones 31 and 32: the map takes a conformal
// projection of its own, whose cells stay square (east and north alike to 0.1 %) and keep their
// size (to 0.5 % of the step at the centre) from corner to corner.
TEST(Strip, AcrossTwoUtmZonesTheCellsStaySquare) {
  TempDir dir;
  for (int32_t lon : {5, 6}) WriteSmoothTile(dir.Path(), 46, lon, kSide);
  importer::ImportOptions options = Options({dir.Path()});
  options.width = 1024;
  options.height = 512;
  const Imported strip = ImportAndLoad(options);
  ASSERT_TRUE(strip.ok) << strip.error;
  EXPECT_NE(strip.summary.srsName.find("Lambert conformal conic"), std::string::npos) << strip.summary.srsName;
  const std::vector<LatticePoint> lattice = Lattice(strip.stored);
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(lattice.size())))) - 1;
  ASSERT_EQ(lattice.size(), static_cast<std::size_t>((n + 1) * (n + 1)));
  const auto at = [&](int i, int j) { return lattice[static_cast<std::size_t>(j) * (n + 1) + i]; };
  for (int j = 0; j < n; j += n - 1) {
    for (int i = 0; i < n; i += n - 1) {
      SCOPED_TRACE("lattice cell " + std::to_string(i) + "," + std::to_string(j));
      const LatticePoint p = at(i, j);
      const LatticePoint e = at(i + 1, j);
      const LatticePoint u = at(i, j + 1);
      const double east = Metres(p.lon, p.lat, e.lon, e.lat) / (e.x - p.x);
      const double north = Metres(p.lon, p.lat, u.lon, u.lat) / (u.y - p.y);
      EXPECT_NEAR(east / north, 1.0, 1e-3);
      EXPECT_NEAR(east / strip.summary.cellMetres, 1.0, 5e-3);
    }
  }
}

}  // namespace
}  // namespace importer_test
