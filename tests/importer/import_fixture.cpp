// import_fixture.cpp -- the import, the terrain writer and a reader of what it wrote, in a row.
#include "import_fixture.h"

#include <fstream>
#include <iterator>

#include "command_line/progress_bar.h"
#include "dataset.h"
#include "generator/write_terrain_pair.h"
#include "georeference/georeference.h"
#include "synthetic_sources.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tile_pyramid.h"

namespace importer_test {

namespace {

// The terrain in `folder` as the viewer's own loader reads it: every sampled point's height (a
// 16-bit map's fine height) and colour as the import made them.
void ExpectLoadsAsWritten(const std::filesystem::path& folder, const Imported& map) {
  // An ASSERT that fails returns from this function alone, which must be void for that reason; the
  // caller then carries on and still returns its result.
  terrain::TerrainRenderer r;
  r.statusSink = [](const char*) {};
  ASSERT_TRUE(r.LoadTerrain(folder)) << r.loadError;
  ASSERT_EQ(r.mapWidth, map.images.width);
  ASSERT_EQ(r.mapHeight, map.images.height);
  ASSERT_EQ(r.fineHeights, !map.words.empty());
  // At this level a grid holds one sample for each map point, so x and y need no scaling before
  // they are compared with the import.
  constexpr int kLevel = terrain::kLevelCount - 1;
  // Steps of 7 and 5 share no factor with the tile side of 256, so the offsets sampled shift from
  // tile to tile: x = 255 is the last column of the first tile, and x = 260 is column 4 of the
  // next.
  for (int32_t y = 0; y < map.images.height; y += 7) {
    for (int32_t x = 0; x < map.images.width; x += 5) {
      const terrain::Sample* grid = r.TileGrid(kLevel, x & ~255, y & ~255);
      const std::size_t i = static_cast<std::size_t>(y & 255) * terrain::GridSide(kLevel) + (x & 255);
      const uint8_t* bgr = map.Bgr(x, y);
      // The import's bytes run blue, green, red, while a sample packs red highest: bytes 0x10,
      // 0x20, 0x30 become 0x302010. The sample's top byte is masked off because it holds the
      // coarse height.
      const uint32_t colour = uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0];
      ASSERT_EQ(grid[i] & 0xFFFFFFu, colour) << "map point " << x << "," << y;
      const int height = map.words.empty() ? static_cast<int>(grid[i] >> 24) : r.FineHeights(grid)[i];
      ASSERT_EQ(height, map.Height(x, y)) << "map point " << x << "," << y;
    }
  }
}

}  // namespace

// The options come by value, so replacing `out` leaves the caller's copy alone. When planning or
// running fails, the result comes back with `ok` false and nothing is read back.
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
        // Bands are placed by their first row, in points: row 256 of a map 512 wide starts at
        // 131072, and at byte 393216 of the colours. The copy precedes Write, which gets the band
        // as non-const.
        const std::size_t at = static_cast<std::size_t>(band.firstRow) * w;
        std::copy(band.heights.begin(), band.heights.end(), heights.begin() + static_cast<std::ptrdiff_t>(at));
        std::copy(band.bgr.begin(), band.bgr.end(), result.images.bgr.begin() + static_cast<std::ptrdiff_t>(3 * at));
        return writer.Write(band, error);
      },
      result.error);
  result.summary = import.Summary();
  if (!result.ok) return result;
  if (!result.summary.georeference.empty())
    writer.AddSideFile(georeference::kFileName, result.summary.georeference);
  EXPECT_TRUE(writer.Finish(result.error)) << result.error;
  // Without a side file the stream fails to open and `stored` stays empty.
  std::ifstream stored(options.out / georeference::kFileName);
  result.stored.assign(std::istreambuf_iterator<char>(stored), {});
  // Just one of the two height arrays is filled, since Imported::Height takes empty `words` to
  // mean an 8-bit map.
  if (options.sixteenBits) {
    result.words = std::move(heights);
  } else {
    result.images.heights.assign(heights.begin(), heights.end());
  }
  ExpectLoadsAsWritten(options.out, result);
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
