// picture_import_test.cpp -- height maps without georeference (16- and 8-bit PNG), and a colour
// picture landing where it belongs, with and without a georeference of the heights.
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <memory>

#include "import_fixture.h"
#include "synthetic_sources.h"

namespace importer_test {
namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 512;

TEST(PictureImport, GreyHeightMapsKeepTheirSeaAndTheirOrder) {
  for (bool sixteenBits : {true, false}) {
    SCOPED_TRACE(sixteenBits ? "16 bits" : "8 bits");
    TempDir dir;
    importer::ImportOptions options;
    options.elevation = {WriteGreyPng(dir.Path(), kWidth, kHeight, sixteenBits)};
    options.wrap = importer::WrapMode::kNone;
    options.sixteenBits = false;
    const Imported map = ImportAndLoad(options);
    ASSERT_TRUE(map.ok) << map.error;
    // The picture's own size, since its pixels are the map's.
    ASSERT_EQ(map.images.width, kWidth);
    ASSERT_EQ(map.images.height, kHeight);
    EXPECT_EQ(map.summary.exaggeration, 0.0);
    for (int32_t y = 0; y < kHeight; y += 9) {
      for (int32_t x = 0; x < kWidth; ++x) {
        if (GreyValue(x, kWidth, sixteenBits) == 0) {
          ASSERT_LT(map.Height(x, y), 7) << x << "," << y;
        } else {
          ASSERT_GE(map.Height(x, y), 7) << x << "," << y;
        }
        if (x > 0) {
          ASSERT_LE(map.Height(x - 1, y), map.Height(x, y)) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(map.Height(kWidth - 1, 0), 255);
  }
}

bool IsMarked(const uint8_t* bgr) { return bgr[2] > 200 && bgr[1] < 60 && bgr[0] < 60; }

// How many map points around (x, y) are red, within `reach`; and whether any far from it is.
struct MarkCount {
  int near = 0;
  int far = 0;
};

MarkCount CountMarks(const Imported& map, double x, double y, double reach) {
  MarkCount count;
  for (int32_t my = 0; my < map.images.height; ++my) {
    for (int32_t mx = 0; mx < map.images.width; ++mx) {
      if (!IsMarked(map.Bgr(mx, my))) continue;
      (std::hypot(mx + 0.5 - x, my + 0.5 - y) <= reach ? count.near : count.far) += 1;
    }
  }
  return count;
}

TEST(ColourPicture, LandsOnThePlainHeightMapWhereItsPixelsSay) {
  TempDir dir;
  importer::ImportOptions options;
  options.elevation = {WriteGreyPng(dir.Path(), kWidth, kHeight, false)};
  // Twice the height map's resolution; an 8 x 8 mark covers 4 x 4 map points.
  options.colour = {WriteMarkedColourPng(dir.Path(), 2 * kWidth, 2 * kHeight, 1200, 300, 8)};
  options.wrap = importer::WrapMode::kNone;
  options.sixteenBits = false;
  const Imported map = ImportAndLoad(options);
  ASSERT_TRUE(map.ok) << map.error;
  // Picture rows count from the top, map rows from the bottom.
  const MarkCount marks = CountMarks(map, 602.0, kHeight - 152.0, 3.0);
  EXPECT_GE(marks.near, 9);
  EXPECT_EQ(marks.far, 0);
}

TEST(ColourPicture, LandsOnTheWarpedTileWhereItsGeoreferenceOrTheTileSays) {
  constexpr int32_t kSide = 1201;
  constexpr double kStep = 1.0 / (kSide - 1);
  // A tenth of a degree over 125 pixels, covering only the middle of the tile.
  constexpr double kPlaced[6] = {7.3, 0.0008, 0.0, 46.8, 0.0, -0.0008};
  const struct {
    const char* what;
    bool georeferenced;
    double lon;  // the mark's centre
    double lat;
  } cases[] = {
      // Without georeference it covers the tile, pixel for pixel: the mark at tile point (803, 403).
      {"picture covering the tile", false, 7.0 - 0.5 * kStep + 803.0 * kStep, 47.0 + 0.5 * kStep - 403.0 * kStep},
      {"georeferenced picture", true, 7.3 + 253.0 * 0.0008, 46.8 - 203.0 * 0.0008},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    importer::ImportOptions options =
        EightBitOptions(WriteTile(dir.Path(), 46, 7, kSide, "tif"), 512, importer::WrapMode::kNone);
    options.colour = {c.georeferenced ? WriteMarkedColourTiff(dir.Path(), 500, 500, 250, 200, 6, kPlaced)
                                      : WriteMarkedColourPng(dir.Path(), kSide, kSide, 800, 400, 6)};
    const Imported map = ImportAndLoad(options);
    ASSERT_TRUE(map.ok) << map.error;

    // The mark's centre in the grid's projection, then in map points.
    double x = c.lon;
    double y = c.lat;
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference grid(map.summary.grid.srsWkt.c_str());
    grid.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const std::unique_ptr<OGRCoordinateTransformation> toGrid(OGRCreateCoordinateTransformation(&wgs84, &grid));
    ASSERT_TRUE(toGrid->Transform(1, &x, &y));
    const auto& gt = map.summary.grid.geoTransform;
    const double column = (x - gt[0]) / gt[1];
    const double row = (y - gt[3]) / gt[5];
    // Either mark is about 500 m, 3 map points, across.
    const MarkCount marks = CountMarks(map, column, 512.0 - row, 2.5);
    EXPECT_GE(marks.near, 2);
    EXPECT_EQ(marks.far, 0);
  }
}

}  // namespace
}  // namespace importer_test
