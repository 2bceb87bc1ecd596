// import_fixture.cpp -- the import, the pair writer and the viewer's loader in a row.
#include "import_fixture.h"

#include "dataset.h"
#include "progress_bar.h"
#include "synthetic_sources.h"
#include "terrain/terrain_renderer.h"
#include "generator/write_terrain_pair.h"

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

}  // namespace

Imported ImportAndLoad(importer::ImportOptions options) {
  importer::StartGdal();
  importer::ProgressBar quiet(stderr, false);
  Imported result;
  result.ok = importer::ImportTerrain(options, quiet, result.images, result.summary, result.error);
  if (result.ok) ExpectLoadsAsWritten(result.images);
  return result;
}

}  // namespace importer_test
