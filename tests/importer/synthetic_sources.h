// synthetic_sources.h -- elevation files and pictures with known content, written by GDAL itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tga_fixture.h"

namespace importer_test {

// A folder of its own, removed with everything in it: the loader tests' own.
using loader_test::TempDir;

// The tile's elevations at column x (west to east) and row y (north to south) of `side` points:
// sea (0 m) in the westmost eighth, then land rising eastward by 2 m a column from 20 m, with a
// swell that changes from row to row; a void (-32768) in a square at the centre.
constexpr int16_t kVoid = -32768;
int16_t TileElevation(int32_t x, int32_t y, int32_t side);
bool InVoid(int32_t x, int32_t y, int32_t side);
int32_t SeaColumns(int32_t side);

// An SRTM tile (1201 or 3601 points a side) whose south-west corner is (lat, lon), in `format`:
// "hgt" (named N..E...hgt as SRTM's tiles are), "hgt.zip" or "tif" (GeoTIFF, the same grid).
std::filesystem::path WriteTile(const std::filesystem::path& dir, int32_t lat, int32_t lon, int32_t side,
                                const std::string& format);

// Rolling land of 200 to 1800 m that varies smoothly with longitude and latitude across any
// number of tiles, and an SRTM tile (.hgt, 1201 or 3601 points a side) of it whose south-west
// corner is (lat, lon); neighbouring tiles meet as SRTM's do, sharing their edge points.
double SmoothElevation(double lon, double lat);
std::filesystem::path WriteSmoothTile(const std::filesystem::path& dir, int32_t lat, int32_t lon, int32_t side);

// A Float32 GeoTIFF `name` of width x height points in the projection `epsg`, placed by
// `geoTransform`, whose point (x, y) (in the projection's units, at the point's centre) has the
// elevation `elevation(x, y)`.
std::filesystem::path WriteProjectedTiff(const std::filesystem::path& dir, const std::string& name, int32_t width,
                                         int32_t height, const double* geoTransform, int epsg,
                                         const std::function<double(double x, double y)>& elevation);

// A grey height map without georeference, 16 or 8 bits: 0 in the westmost eighth, then rising
// eastward; GreyValue gives each column's value.
int32_t GreyValue(int32_t x, int32_t width, bool sixteenBits);
std::filesystem::path WriteGreyPng(const std::filesystem::path& dir, int32_t width, int32_t height, bool sixteenBits);

// A mid-grey colour picture with one pure red square of `mark` pixels whose top-left pixel is at
// (markX, markY), counted from the top-left corner.
std::filesystem::path WriteMarkedColourPng(const std::filesystem::path& dir, int32_t width, int32_t height,
                                           int32_t markX, int32_t markY, int32_t mark);
// The same as a GeoTIFF placed by `geoTransform` (GDAL's six numbers) in WGS 84 degrees.
std::filesystem::path WriteMarkedColourTiff(const std::filesystem::path& dir, int32_t width, int32_t height,
                                            int32_t markX, int32_t markY, int32_t mark, const double* geoTransform);

}  // namespace importer_test
