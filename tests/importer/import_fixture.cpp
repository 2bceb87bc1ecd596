// import_fixture.cpp -- the import, the terrain writer and a reader of what it wrote, in a row.
#include "import_fixture.h"

#include <gdal.h>

#include <fstream>
#include <iterator>

#include "command_line/progress_bar.h"
#include "dataset.h"
#include "generator/write_terrain_pair.h"
#include "georeference.h"
#include "synthetic_sources.h"
#include "terrain/terrain_renderer.h"

namespace importer_test {

namespace {

void ExpectLoadsAsWritten(const generator::MapImages& images) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(generator::WriteTerrainPair(images, dir.Path(), error)) << error;
  terrain::TerrainRenderer r;
  r.statusSink = [](const char*) {};
  ASSERT_TRUE(r.LoadTerrain(dir.Path())) << r.loadError;
  ASSERT_EQ(r.mapWidth, images.width);
  ASSERT_EQ(r.mapHeight, images.height);
  for (int32_t y = 0; y < images.height; y += 7) {
    for (int32_t x = 0; x < images.width; x += 5) {
      const std::size_t p = static_cast<std::size_t>(y) * images.width + x;
      const uint32_t expected = uint32_t{images.heights[p]} << 24 | uint32_t{images.bgr[3 * p + 2]} << 16 |
                                uint32_t{images.bgr[3 * p + 1]} << 8 | images.bgr[3 * p];
      ASSERT_EQ(loader_test::SampleAt(r, x, y), expected) << "map point " << x << "," << y;
    }
  }
}

// height.png as GDAL reads it: 16-bit grey, top row first, the words in map order.
void ExpectPngAsWritten(const std::filesystem::path& png, const Imported& map) {
  std::string error;
  const importer::Dataset read = importer::OpenRaster(png, error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(GDALGetRasterXSize(read.get()), map.images.width);
  ASSERT_EQ(GDALGetRasterYSize(read.get()), map.images.height);
  GDALRasterBandH band = GDALGetRasterBand(read.get(), 1);
  ASSERT_EQ(GDALGetRasterDataType(band), GDT_UInt16);
  std::vector<uint16_t> row(static_cast<std::size_t>(map.images.width));
  for (int32_t r = 0; r < map.images.height; r += 3) {
    ASSERT_EQ(GDALRasterIO(band, GF_Read, 0, r, map.images.width, 1, row.data(), map.images.width, 1, GDT_UInt16, 0, 0),
              CE_None);
    const int32_t y = map.images.height - 1 - r;
    for (int32_t x = 0; x < map.images.width; ++x) {
      ASSERT_EQ(row[static_cast<std::size_t>(x)], map.Height(x, y)) << "map point " << x << "," << y;
    }
  }
}

}  // namespace

Imported ImportAndLoad(importer::ImportOptions options) {
  importer::StartGdal();
  command_line::ProgressBar quiet(stderr, false);
  TempDir dir;
  options.out = dir.Path() / "terrain";
  std::filesystem::create_directories(options.out);
  Imported result;
  importer::TerrainImport import;
  if (!import.Plan(options, result.error)) return result;
  const int32_t w = import.Width();
  const int32_t h = import.Height();
  result.images = {w, h, {}, std::vector<uint8_t>(static_cast<std::size_t>(w) * h * 3)};
  std::vector<uint16_t> heights(static_cast<std::size_t>(w) * h);
  const generator::HeightDepth depth =
      options.sixteenBits ? generator::HeightDepth::kSixteen : generator::HeightDepth::kEight;
  generator::TerrainPairWriter writer(options.out, w, h, depth);
  EXPECT_TRUE(writer.Start(result.error)) << result.error;
  result.ok = import.Run(
      quiet,
      [&](generator::MapBand& band, std::string& error) {
        const std::size_t at = static_cast<std::size_t>(band.firstRow) * w;
        std::copy(band.heights.begin(), band.heights.end(), heights.begin() + static_cast<std::ptrdiff_t>(at));
        std::copy(band.bgr.begin(), band.bgr.end(), result.images.bgr.begin() + static_cast<std::ptrdiff_t>(3 * at));
        return writer.Write(band, error);
      },
      result.error);
  result.summary = import.Summary();
  if (!result.ok) return result;
  if (!result.summary.georeference.empty())
    writer.AddSideFile(importer::kGeoreferenceFile, result.summary.georeference);
  EXPECT_TRUE(writer.Finish(result.error)) << result.error;
  std::ifstream stored(options.out / importer::kGeoreferenceFile);
  result.stored.assign(std::istreambuf_iterator<char>(stored), {});
  if (options.sixteenBits) {
    result.words = std::move(heights);
    ExpectPngAsWritten(options.out / "height.png", result);
  } else {
    result.images.heights.assign(heights.begin(), heights.end());
    ExpectLoadsAsWritten(result.images);
  }
  return result;
}

importer::ImportOptions EightBitOptions(const std::filesystem::path& file, int32_t side, importer::WrapMode wrap) {
  importer::ImportOptions options;
  options.elevation = {file};
  options.width = options.height = side;
  options.wrap = wrap;
  options.sixteenBits = false;
  return options;
}

}  // namespace importer_test
