// srtm_import_test.cpp -- a synthetic SRTM tile as .hgt, .hgt.zip and GeoTIFF: sea, land, voids,
// square cells after warping, and the same terrain from every format.
#include <geodesic.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "import_fixture.h"
#include "synthetic_sources.h"

namespace importer_test {
namespace {

constexpr int32_t kSide = 1201;
constexpr int32_t kOut = 512;

importer::ImportOptions TileOptions(const std::filesystem::path& file, importer::WrapMode wrap) {
  return EightBitOptions(file, kOut, wrap);
}

class SrtmImport : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    const std::filesystem::path hgt = WriteTile(dir_->Path(), 46, 7, kSide, "hgt");
    plain_ = new Imported(ImportAndLoad(TileOptions(hgt, importer::WrapMode::kNone)));
  }
  static void TearDownTestSuite() {
    delete plain_;
    delete dir_;
  }
  static TempDir* dir_;
  static Imported* plain_;
};

TempDir* SrtmImport::dir_ = nullptr;
Imported* SrtmImport::plain_ = nullptr;

// The sea is the westmost eighth of the tile; the grid spans the tile from west to east.
constexpr int32_t kCoast = kOut / 8;
constexpr int32_t kCoastMargin = 16;

TEST_F(SrtmImport, SeaFallsBelowSevenAndLandStartsAtSeven) {
  ASSERT_TRUE(plain_->ok) << plain_->error;
  for (int32_t y = 0; y < kOut; ++y) {
    for (int32_t x = 0; x < kOut; ++x) {
      if (x < kCoast - kCoastMargin) {
        ASSERT_LT(plain_->Height(x, y), 7) << x << "," << y;
      } else if (x > kCoast + kCoastMargin) {
        ASSERT_GE(plain_->Height(x, y), 7) << x << "," << y;
      }
    }
  }
}

TEST_F(SrtmImport, HeightsRiseWithTheLandEastward) {
  ASSERT_TRUE(plain_->ok) << plain_->error;
  // Rows through the void are left to the next test: a fill need not keep the slope.
  const int32_t voidHalf = kOut / 20 + 4;
  for (int32_t y = 0; y < kOut; ++y) {
    if (std::abs(y - kOut / 2) < voidHalf) continue;
    for (int32_t x = kCoast + kCoastMargin; x + 1 < kOut; ++x) {
      ASSERT_LE(plain_->Height(x, y), plain_->Height(x + 1, y)) << x << "," << y;
    }
    EXPECT_GT(plain_->Height(kOut - 1, y), plain_->Height(kCoast + kCoastMargin, y) + 100) << "row " << y;
  }
}

TEST_F(SrtmImport, VoidIsFilledFromItsSurroundings) {
  ASSERT_TRUE(plain_->ok) << plain_->error;
  // The void's square, 1/10 of the tile wide, lies at the centre; the ring just outside it.
  const int32_t inner = kOut / 20 - 2;
  const int32_t outer = kOut / 20 + 6;
  int ringLow = 255;
  int ringHigh = 0;
  for (int32_t y = kOut / 2 - outer; y <= kOut / 2 + outer; ++y) {
    for (int32_t x = kOut / 2 - outer; x <= kOut / 2 + outer; ++x) {
      if (std::max(std::abs(x - kOut / 2), std::abs(y - kOut / 2)) < outer - 2) continue;
      ringLow = std::min(ringLow, plain_->Height(x, y));
      ringHigh = std::max(ringHigh, plain_->Height(x, y));
    }
  }
  for (int32_t y = kOut / 2 - inner; y <= kOut / 2 + inner; ++y) {
    for (int32_t x = kOut / 2 - inner; x <= kOut / 2 + inner; ++x) {
      ASSERT_GE(plain_->Height(x, y), ringLow) << x << "," << y;
      ASSERT_LE(plain_->Height(x, y), ringHigh) << x << "," << y;
    }
  }
}

TEST_F(SrtmImport, VoidCanBeTakenAsSea) {
  importer::ImportOptions options = TileOptions(dir_->Path() / "N46E007.hgt", importer::WrapMode::kNone);
  options.noDataIsSea = true;
  const Imported sea = ImportAndLoad(options);
  ASSERT_TRUE(sea.ok) << sea.error;
  EXPECT_LT(sea.Height(kOut / 2, kOut / 2), 7);
  EXPECT_GE(sea.Height(kOut / 2 + kOut / 10, kOut / 2), 7);
}

TEST_F(SrtmImport, EveryFormatGivesTheSameTerrain) {
  ASSERT_TRUE(plain_->ok) << plain_->error;
  for (const char* format : {"hgt.zip", "tif"}) {
    SCOPED_TRACE(format);
    TempDir own;
    const Imported other =
        ImportAndLoad(TileOptions(WriteTile(own.Path(), 46, 7, kSide, format), importer::WrapMode::kNone));
    ASSERT_TRUE(other.ok) << other.error;
    EXPECT_EQ(other.images.heights, plain_->images.heights);
    EXPECT_EQ(other.images.bgr, plain_->images.bgr);
  }
}

// Geodesic distance on WGS 84 between two points of the grid's projection.
double GroundMetres(const OGRSpatialReference& grid, double x0, double y0, double x1, double y1) {
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const std::unique_ptr<OGRCoordinateTransformation> toLonLat(OGRCreateCoordinateTransformation(&grid, &wgs84));
  double xs[2] = {x0, x1};
  double ys[2] = {y0, y1};
  EXPECT_TRUE(toLonLat->Transform(2, xs, ys));
  geod_geodesic g;
  geod_init(&g, 6378137.0, 1.0 / 298.257223563);
  double metres = 0.0;
  geod_inverse(&g, ys[0], xs[0], ys[1], xs[1], &metres, nullptr, nullptr);
  return metres;
}

TEST(SrtmWarp, CellsAreSquareOnTheGroundFarNorth) {
  // At 60 degrees north a second of longitude is half a second of latitude on the ground.
  TempDir dir;
  const Imported north =
      ImportAndLoad(TileOptions(WriteTile(dir.Path(), 60, 10, kSide, "hgt"), importer::WrapMode::kNone));
  ASSERT_TRUE(north.ok) << north.error;
  const importer::TargetGrid& grid = north.summary.grid;
  OGRSpatialReference srs(grid.srsWkt.c_str());
  srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const auto& gt = grid.geoTransform;
  for (const auto& [px, py] : {std::pair{10, 10}, std::pair{256, 256}, std::pair{500, 400}}) {
    const double x = gt[0] + (px + 0.5) * gt[1];
    const double y = gt[3] + (py + 0.5) * gt[5];
    const double east = GroundMetres(srs, x, y, x + gt[1], y);
    const double north = GroundMetres(srs, x, y, x, y - gt[5]);
    EXPECT_NEAR(east / north, 1.0, 1e-4) << "at " << px << "," << py;
    // And a step is what the summary reports, within the projection's scale error.
    EXPECT_NEAR(east / grid.CellMetres(), 1.0, 2e-3);
  }
}

}  // namespace
}  // namespace importer_test
