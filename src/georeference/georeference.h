// georeference.h -- where a terrain lies on the Earth: the side file georeference.txt that the
// importer writes beside height.tga and albedo.tga, read into a lattice of latitudes and
// longitudes over the map.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace georeference {

inline constexpr const char* kFileName = "georeference.txt";

struct LatLon {
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
};

struct Georeference {
  std::string crs;                // the map's projection, as the importer named it
  int32_t width = 0;              // the map's size in map units, as the images have it
  int32_t height = 0;
  double cellMetres = 0.0;        // ground metres per map unit
  double heightMetres = 0.0;      // metres per height unit
  double heightZeroMetres = 0.0;  // the metres of height 0
  double seaLevelMetres = 0.0;
  int32_t lattice = 0;            // n: (n + 1)^2 points at x = i * width / n, y = j * height / n
  std::vector<LatLon> points;     // row by row from y = 0, x ascending

  // The metres above the sea's datum of a height in height units.
  double Metres(double heightUnits) const { return heightZeroMetres + heightMetres * heightUnits; }
};

// Reads the file's lines. False with `error` saying which line is wrong and how: an unknown
// version, a missing or malformed field, a lattice point out of its place or of range.
bool ParseGeoreference(std::istream& in, Georeference& geo, std::string& error);

enum class ReadOutcome { kAbsent, kRead, kRejected };

// `folder`/georeference.txt: absent (no error), read, or rejected with `error` naming the file
// and the fault in one line.
ReadOutcome ReadGeoreference(const std::filesystem::path& folder, Georeference& geo, std::string& error);

// Where map point (x, y) lies, bilinear within its lattice cell. Unwrapped positions are brought
// into the map first, as the map repeats.
LatLon MapToLatLon(const Georeference& geo, double x, double y);

struct MapPoint {
  double x = 0.0;
  double y = 0.0;
};

// The map point at `place`, by the lattice cell nearest to it and Newton steps within the map;
// nothing when the place lies outside the map.
std::optional<MapPoint> LatLonToMap(const Georeference& geo, LatLon place);

// The compass bearing, 0 to 360 degrees clockwise from north, of a heading (radians, 0 along +x)
// at map point (x, y).
double Bearing(const Georeference& geo, double x, double y, double heading);

// The same on a map without a georeference, whose +y is taken for north.
double GridBearing(double heading);

}  // namespace georeference
