// synthetic_sources.cpp -- in-memory datasets copied out through GDAL's drivers.
#include "synthetic_sources.h"

#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace importer_test {

namespace {

// The dataset lives only in memory until CopyOut writes it to a file and closes it. Registering
// GDAL's drivers again on a later call does no harm, so no test has to set GDAL up first.
GDALDatasetH Memory(int32_t width, int32_t height, int bands, GDALDataType type) {
  GDALAllRegister();
  return GDALCreate(GDALGetDriverByName("MEM"), "", width, height, bands, type, nullptr);
}

// `type` describes T, the values in memory, and not the band: GDAL converts to the band's own type
// while writing. The two zeros at the end of the call mean tightly packed pixels and lines, so
// `values` must hold width x height elements, top row first. GDALRasterIO takes one non-const
// pointer for both directions, hence the const_cast; GF_Write only reads from it. Bands count from
// 1.
template <typename T>
void WriteBand(GDALDatasetH dataset, int band, const std::vector<T>& values, GDALDataType type) {
  if (GDALRasterIO(GDALGetRasterBand(dataset, band), GF_Write, 0, 0, GDALGetRasterXSize(dataset),
                   GDALGetRasterYSize(dataset), const_cast<T*>(values.data()), GDALGetRasterXSize(dataset),
                   GDALGetRasterYSize(dataset), type, 0, 0) != CE_None) {
    throw std::runtime_error("cannot fill the synthetic raster");
  }
}

// Takes over `source` and closes it, so a caller must set the position, projection and void value
// before the call and leave the handle alone after it. FALSE lets a driver adapt what its format
// cannot hold exactly instead of refusing the copy.
void CopyOut(GDALDatasetH source, const char* driver, const std::filesystem::path& path) {
  GDALDatasetH copy =
      GDALCreateCopy(GDALGetDriverByName(driver), path.c_str(), source, FALSE, nullptr, nullptr, nullptr);
  // Closed before the result is looked at, so that the source is released whether or not the copy
  // succeeded.
  GDALClose(source);
  if (copy == nullptr) throw std::runtime_error("cannot write " + path.string() + ": " + CPLGetLastErrorMsg());
  // Closing flushes the copy; before that the file on disk may be incomplete.
  GDALClose(copy);
}

// The dataset keeps its own copy of the reference, which is why it can be destroyed here at once.
void SetWgs84(GDALDatasetH dataset) {
  OGRSpatialReferenceH wgs84 = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(wgs84, 4326);
  GDALSetSpatialRef(dataset, wgs84);
  OSRDestroySpatialReference(wgs84);
}

// Mid grey with one pure red square.
GDALDatasetH MarkedColour(int32_t width, int32_t height, int32_t markX, int32_t markY, int32_t mark) {
  GDALDatasetH picture = Memory(width, height, 3, GDT_Byte);
  for (int band = 1; band <= 3; ++band) {
    std::vector<uint8_t> values(static_cast<std::size_t>(width) * height, 128);
    // Nothing clips the square, so markX + mark and markY + mark must stay within the picture. A
    // mark of 6 at (800, 400) fills columns 800 to 805 and rows 400 to 405, which puts its centre
    // at (803, 403) counted in pixel edges.
    for (int32_t y = markY; y < markY + mark; ++y) {
      for (int32_t x = markX; x < markX + mark; ++x)
        values[static_cast<std::size_t>(y) * width + x] = band == 1 ? 255 : 0;
    }
    WriteBand(picture, band, values, GDT_Byte);
  }
  return picture;
}

// The name without an extension, which the callers add: (46, 7) gives N46E007. The sign goes into
// the letter and the digits are padded with zeros, so latitude -5 gives S05.
std::string TileName(int32_t lat, int32_t lon) {
  char name[32];
  std::snprintf(name, sizeof name, "%c%02d%c%03d", lat >= 0 ? 'N' : 'S', std::abs(lat), lon >= 0 ? 'E' : 'W',
                std::abs(lon));
  return name;
}

}  // namespace

// Rounds down: of 1201 columns, 0 to 149 are sea and 150 is the first of the land.
int32_t SeaColumns(int32_t side) { return side / 8; }

// Both comparisons are strict. With 1201 points the centre is 600 and `half` is 60, so the void
// covers 541 to 659 each way, 119 points.
bool InVoid(int32_t x, int32_t y, int32_t side) {
  const int32_t half = side / 20;
  return std::abs(x - side / 2) < half && std::abs(y - side / 2) < half;
}

// The swell, 0 to 300 m, depends on the row alone, so along a row the land outside the void rises
// by exactly 2 m a column. The highest value possible with 3601 points is 20 + 2 * 3150 + 300 =
// 6620 m, well within int16_t.
int16_t TileElevation(int32_t x, int32_t y, int32_t side) {
  if (InVoid(x, y, side)) return kVoid;
  if (x < SeaColumns(side)) return 0;
  const double swell = 150.0 * (1.0 + std::sin(y * 0.01));
  return static_cast<int16_t>(20 + 2 * (x - SeaColumns(side)) + std::lround(swell));
}

std::filesystem::path WriteTile(const std::filesystem::path& dir, int32_t lat, int32_t lon, int32_t side,
                                const std::string& format) {
  GDALDatasetH tile = Memory(side, side, 1, GDT_Int16);
  std::vector<int16_t> values(static_cast<std::size_t>(side) * side);
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) values[static_cast<std::size_t>(y) * side + x] = TileElevation(x, y, side);
  }
  WriteBand(tile, 1, values, GDT_Int16);
  // SRTM's points lie on whole seconds, so the pixels reach half a step past the degree lines.
  const double step = 1.0 / (side - 1);
  // Row 0 thus has its centre exactly on the northern degree line: for latitude 46 and 1201 points
  // the top edge is 47 + 1/2400, and half a step of 1/1200 leads back to 47. The last number is
  // negative because rows run southward.
  double gt[6] = {lon - 0.5 * step, step, 0.0, lat + 1 + 0.5 * step, 0.0, -step};
  GDALSetGeoTransform(tile, gt);
  SetWgs84(tile);
  GDALSetRasterNoDataValue(GDALGetRasterBand(tile, 1), kVoid);

  const std::string name = TileName(lat, lon);
  if (format == "tif") {
    const std::filesystem::path path = dir / (name + ".tif");
    CopyOut(tile, "GTiff", path);
    return path;
  }
  const std::filesystem::path path = dir / (name + "." + format);
  // GDAL writes into a zip through its virtual file system, so no zip tool is needed.
  CopyOut(tile, "SRTMHGT", format == "hgt.zip" ? "/vsizip/" + path.string() + "/" + name + ".hgt" : path.string());
  // For a zip this is the archive itself, without the /vsizip/ prefix or the name of the tile
  // inside.
  return path;
}

// The height is steepest where the sine and the cosine pass through zero. 8 / 0.16 is 50 whole
// periods, so the sine is zero at 8 E; 47 degrees hold 235.25 periods, and the quarter left over
// makes the cosine zero at 47 N.
double SmoothElevation(double lon, double lat) {
  // Steepest, and straight, across the meridian 8 E and the parallel 47 N where tiles meet.
  return 1000.0 + 800.0 * std::sin(lon * 2.0 * M_PI / 0.16) * std::cos(lat * 2.0 * M_PI / (47.0 / 235.25));
}

std::filesystem::path WriteSmoothTile(const std::filesystem::path& dir, int32_t lat, int32_t lon, int32_t side) {
  GDALDatasetH tile = Memory(side, side, 1, GDT_Int16);
  const double step = 1.0 / (side - 1);
  std::vector<int16_t> values(static_cast<std::size_t>(side) * side);
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      // Samples lie on the points themselves: x = side - 1 is longitude lon + 1, the first column
      // of the tile to the east, and y = 0 is latitude lat + 1, the last row of the tile to the
      // north.
      values[static_cast<std::size_t>(y) * side + x] =
          static_cast<int16_t>(std::lround(SmoothElevation(lon + x * step, lat + 1 - y * step)));
    }
  }
  WriteBand(tile, 1, values, GDT_Int16);
  double gt[6] = {lon - 0.5 * step, step, 0.0, lat + 1 + 0.5 * step, 0.0, -step};
  GDALSetGeoTransform(tile, gt);
  SetWgs84(tile);
  GDALSetRasterNoDataValue(GDALGetRasterBand(tile, 1), kVoid);
  const std::filesystem::path path = dir / (TileName(lat, lon) + ".hgt");
  CopyOut(tile, "SRTMHGT", path);
  return path;
}

std::filesystem::path WriteProjectedTiff(const std::filesystem::path& dir, const std::string& name, int32_t width,
                                         int32_t height, const double* geoTransform, int epsg,
                                         const std::function<double(double x, double y)>& elevation) {
  GDALDatasetH raster = Memory(width, height, 1, GDT_Float32);
  std::vector<float> values(static_cast<std::size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Half a pixel is added because a geotransform gives the pixel's corner. Its rotation terms,
      // 2 and 4, are not used here, so `geoTransform` has to be without rotation.
      const double px = geoTransform[0] + (x + 0.5) * geoTransform[1];
      const double py = geoTransform[3] + (y + 0.5) * geoTransform[5];
      values[static_cast<std::size_t>(y) * width + x] = static_cast<float>(elevation(px, py));
    }
  }
  WriteBand(raster, 1, values, GDT_Float32);
  GDALSetGeoTransform(raster, const_cast<double*>(geoTransform));
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, epsg);
  GDALSetSpatialRef(raster, srs);
  OSRDestroySpatialReference(srs);
  const std::filesystem::path path = dir / name;
  CopyOut(raster, "GTiff", path);
  return path;
}

// Multiplying before dividing keeps the 8-bit slope in whole numbers. At width 1024 the first land
// column, 128, is 40 in 8 bits and 3560 in 16; the last, 1023, is 249 and 21460. The 8-bit value
// stays below 250 at any width, but the 16-bit one passes 65535 from column 3227 on.
int32_t GreyValue(int32_t x, int32_t width, bool sixteenBits) {
  if (x < width / 8) return 0;
  return sixteenBits ? 1000 + 20 * x : 10 + x * 240 / width;
}

std::filesystem::path WriteGreyPng(const std::filesystem::path& dir, int32_t width, int32_t height, bool sixteenBits) {
  const GDALDataType type = sixteenBits ? GDT_UInt16 : GDT_Byte;
  GDALDatasetH picture = Memory(width, height, 1, type);
  std::vector<uint16_t> values(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<uint16_t>(GreyValue(static_cast<int32_t>(i % width), width, sixteenBits));
  }
  // The buffer is 16 bits wide for either depth; for the 8-bit picture GDAL narrows the values to
  // the band's bytes.
  WriteBand(picture, 1, values, GDT_UInt16);
  const std::filesystem::path path = dir / (sixteenBits ? "grey16.png" : "grey8.png");
  CopyOut(picture, "PNG", path);
  return path;
}

std::filesystem::path WriteMarkedColourPng(const std::filesystem::path& dir, int32_t width, int32_t height,
                                           int32_t markX, int32_t markY, int32_t mark) {
  const std::filesystem::path path = dir / "colour.png";
  CopyOut(MarkedColour(width, height, markX, markY, mark), "PNG", path);
  return path;
}

std::filesystem::path WriteMarkedColourTiff(const std::filesystem::path& dir, int32_t width, int32_t height,
                                            int32_t markX, int32_t markY, int32_t mark, const double* geoTransform) {
  GDALDatasetH picture = MarkedColour(width, height, markX, markY, mark);
  GDALSetGeoTransform(picture, const_cast<double*>(geoTransform));
  SetWgs84(picture);
  const std::filesystem::path path = dir / "colour.tif";
  CopyOut(picture, "GTiff", path);
  return path;
}

}  // namespace importer_test
