// georeference_test.cpp -- the side file read or refused line by line, map points to degrees by
// the lattice and back, and compass bearings.
#include "georeference/georeference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

namespace georeference {
namespace {

// A lattice turned a little against north and stretched, as a map in a projection is: degrees of
// map point (x, y) on a 2048 x 1024 map around 46 N 7 E.
LatLon Truth(double x, double y) {
  // The x * y term makes the slope in one direction depend on the other coordinate. The far corner
  // (2048, 1024) comes to about 46.09525 N 7.26419 E.
  return {46.0 + y * 9.0e-5 + x * 1.5e-6 + x * y * 1e-11, 7.0 + x * 1.3e-4 - y * 2.0e-6};
}

std::string File(int32_t lattice, const std::string& extra = "") {
  std::ostringstream f;
  // Seventeen digits bring a double back exactly when read, so the tests compare against Truth
  // without loss from the text.
  f.precision(17);
  f << "# flyover georeference\n\nversion 1\ncrs EPSG:32632   # UTM 32 N\nsize 2048 1024\n"
    << "cell-metres 29.31\nheight-metres 12.5\nheight-zero-metres -201.6\nsea-level-metres 0\n" << extra
    << "lattice " << lattice << "\n";
  // Points run along x first, then up in y, both edges included: lattice 4 puts x at 0, 512, 1024,
  // 1536 and 2048. The reader checks each point against this order.
  for (int32_t j = 0; j <= lattice; ++j) {
    for (int32_t i = 0; i <= lattice; ++i) {
      const double x = 2048.0 * i / lattice;
      const double y = 1024.0 * j / lattice;
      const LatLon p = Truth(x, y);
      f << "point " << x << " " << y << " " << p.latitude << " " << p.longitude << "\n";
    }
  }
  return f.str();
}

// Uses EXPECT because ASSERT can only leave a function that returns void; after a failure the
// caller still goes on with geo.
Georeference Parsed(const std::string& text) {
  std::istringstream in(text);
  Georeference geo;
  std::string error;
  EXPECT_TRUE(ParseGeoreference(in, geo, error)) << error;
  return geo;
}

TEST(Georeference, ReadsEveryFieldAndInterpolatesWithinTheLattice) {
  const Georeference geo = Parsed(File(4));
  EXPECT_EQ(geo.crs, "EPSG:32632");
  EXPECT_EQ(geo.width, 2048);
  EXPECT_EQ(geo.height, 1024);
  EXPECT_EQ(geo.cellMetres, 29.31);
  // Height 100 at 12.5 metres a step, counted from the zero at -201.6, is 1048.4 metres.
  EXPECT_EQ(geo.Metres(100.0), -201.6 + 1250.0);
  ASSERT_EQ(geo.points.size(), 25u);
  // At a lattice point exactly; between them within what the bilinear cell leaves of the curve.
  for (const auto& [x, y, tolerance] : {std::tuple{512.0, 256.0, 1e-12}, {700.0, 300.0, 1e-8}, {2047.9, 1023.9, 1e-8}}) {
    const LatLon got = MapToLatLon(geo, x, y);
    EXPECT_NEAR(got.latitude, Truth(x, y).latitude, tolerance) << x << "," << y;
    EXPECT_NEAR(got.longitude, Truth(x, y).longitude, tolerance) << x << "," << y;
  }
  // The camera's unwrapped positions are the map's, repeated.
  const LatLon wrapped = MapToLatLon(geo, 700.0 + 3 * 2048.0, 300.0 + 5 * 1024.0);
  EXPECT_NEAR(wrapped.latitude, MapToLatLon(geo, 700.0, 300.0).latitude, 1e-12);
}

TEST(Georeference, RefusesADamagedFileNamingTheLineAndTheFault) {
  const std::string good = File(2);
  // Changes the first occurrence in a copy of the good file. The searched text must be there,
  // since replace throws when find returns npos.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {replaced("version 1", "version 2"), "line 3: version 2, this viewer reads version 1"},
      {replaced("size 2048 1024", "size 2048"), "line 5: size wants two whole numbers above 0"},
      {replaced("cell-metres 29.31", "cell-metres 29,31"), "line 6: cell-metres wants one number above 0"},
      {replaced("sea-level-metres 0", "sea-level 0"), "line 9: unknown keyword sea-level"},
      {replaced("point 1024 0 ", "point 1000 0 "), "line 12: point 2 lies at 1000 0, the lattice puts it at 1024 0"},
      {good.substr(0, good.rfind("point")), "8 point lines, the lattice wants 9"},
      {good + "point 2048 1024 46 7\n", "line 20: more points than the lattice has"},
      {File(2, "size 2048 1024\n"), "line 10: a second size"},
      {replaced("version 1\n", ""), "line 3: the first line must be the version"},
      {replaced("height-metres 12.5\n", ""), "no height-metres line"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    Georeference geo;
    std::string error;
    EXPECT_FALSE(ParseGeoreference(in, geo, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(Georeference, PlacesGoBackToTheirMapPointsAndPlacesBeyondTheMapToNone) {
  const Georeference geo = Parsed(File(16));
  // A fixed seed gives the same 200 points on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> along(0.0, 2048.0);
  std::uniform_real_distribution<double> up(0.0, 1024.0);
  for (int n = 0; n < 200; ++n) {
    const double x = along(random);
    const double y = up(random);
    const std::optional<MapPoint> back = LatLonToMap(geo, MapToLatLon(geo, x, y));
    // Stops before the optional is read, as an empty one has no point to compare.
    ASSERT_TRUE(back.has_value()) << x << "," << y;
    EXPECT_NEAR(back->x, x, 1e-4);
    EXPECT_NEAR(back->y, y, 1e-4);
  }
  // Latitude on this map starts at 46.0, at the corner (0, 0).
  EXPECT_FALSE(LatLonToMap(geo, {45.9, 7.1}).has_value()) << "south of the map";
  // The latitude is within the map, but the longitude never passes 7.26624, so only the east side
  // rules this place out.
  EXPECT_FALSE(LatLonToMap(geo, {46.05, 7.5}).has_value()) << "east of it";
}

TEST(Georeference, BearingsAreClockwiseFromNorth) {
  // Angles run counterclockwise from +x and bearings clockwise from +y, so the bearing is 90
  // degrees minus the angle, brought into 0 to 360. Pi and -pi are the same direction and both
  // give 270, not -90.
  EXPECT_DOUBLE_EQ(GridBearing(std::numbers::pi / 2), 0.0);
  EXPECT_DOUBLE_EQ(GridBearing(0.0), 90.0);
  EXPECT_DOUBLE_EQ(GridBearing(-std::numbers::pi), 270.0);
  EXPECT_DOUBLE_EQ(GridBearing(std::numbers::pi), 270.0);
  const Georeference geo = Parsed(File(4));
  // +y is a little west of north on this map: 2e-6 degrees of longitude lost per 9e-5 of latitude.
  const double north = std::atan2(-2.0e-6 * std::cos(46.05 * std::numbers::pi / 180.0), 9.0e-5);
  // The cosine shrinks a degree of longitude to its length at this latitude. North comes to about
  // -0.88 degrees, so the expected bearing is near 359.12 rather than a negative number.
  EXPECT_NEAR(Bearing(geo, 1000.0, 500.0, std::numbers::pi / 2), 360.0 + north * 180.0 / std::numbers::pi, 0.01);
  // The wide tolerance is needed: latitude also rises along +x, which turns the true bearing about
  // 0.96 degrees north of east.
  EXPECT_NEAR(Bearing(geo, 1000.0, 500.0, 0.0), 90.0, 1.0);
}

TEST(Georeference, AFolderWithoutTheFileHasNoneAndABadOneIsNamed) {
  // The random suffix keeps runs at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("flyover-georeference-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  Georeference geo;
  std::string error;
  // A missing file is an outcome of its own, not a fault, so error stays empty.
  EXPECT_EQ(ReadGeoreference(folder, geo, error), ReadOutcome::kAbsent);
  EXPECT_EQ(error, "");
  // The unnamed stream closes at the end of the statement, so the text is on disk before the next
  // read.
  std::ofstream(folder / kFileName) << File(2);
  EXPECT_EQ(ReadGeoreference(folder, geo, error), ReadOutcome::kRead) << error;
  std::ofstream(folder / kFileName) << "version 1\nsize -1 5\n";
  EXPECT_EQ(ReadGeoreference(folder, geo, error), ReadOutcome::kRejected);
  EXPECT_EQ(error, (folder / kFileName).string() + ": line 2: size wants two whole numbers above 0");
  // Not a file to read (a FIFO there would block the open until a writer came).
  std::filesystem::remove(folder / kFileName);
  // A directory under the file's name exists but cannot be read as a file, so it must be rejected
  // rather than taken as absent.
  std::filesystem::create_directory(folder / kFileName);
  EXPECT_EQ(ReadGeoreference(folder, geo, error), ReadOutcome::kRejected);
  EXPECT_EQ(error, (folder / kFileName).string() + ": cannot be read: it is not a regular file");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace georeference
