// import_fixture.h -- one import from options to files, checked to load in the viewer's own loader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "generator/map_images.h"
#include "import_options.h"
#include "import_terrain.h"

namespace importer_test {

struct Imported {
  bool ok = false;
  std::string error;
  generator::MapImages images;  // map order: row 0 is the south row
  importer::ImportSummary summary;

  int Height(int32_t x, int32_t y) const { return images.heights[static_cast<std::size_t>(y) * images.width + x]; }
  const uint8_t* Bgr(int32_t x, int32_t y) const {
    return images.bgr.data() + 3 * (static_cast<std::size_t>(y) * images.width + x);
  }
};

// Imports, writes the pair into a temporary folder and loads it with
// terrain::TerrainRenderer::LoadTerrain, whose samples must equal the images. `out` is ignored.
Imported ImportAndLoad(importer::ImportOptions options);

}  // namespace importer_test
