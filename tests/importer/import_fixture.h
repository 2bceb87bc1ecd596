// import_fixture.h -- one import from options to files, checked to read back as written in the
// viewer's own loader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generator/map_images.h"
#include "import_options.h"
#include "import_terrain.h"

namespace importer_test {

struct Imported {
  bool ok = false;
  std::string error;
  generator::MapImages images;  // map order: row 0 is the south row; `heights` only of an 8-bit map
  std::vector<uint16_t> words;  // a 16-bit map's heights, map order
  importer::ImportSummary summary;
  std::string stored;  // the georeference.txt written beside the images, if any

  int Height(int32_t x, int32_t y) const {
    const std::size_t i = static_cast<std::size_t>(y) * images.width + x;
    return words.empty() ? images.heights[i] : words[i];
  }
  const uint8_t* Bgr(int32_t x, int32_t y) const {
    return images.bgr.data() + 3 * (static_cast<std::size_t>(y) * images.width + x);
  }
};

// Imports, writes the terrain into a temporary folder and reads it back with
// terrain::TerrainRenderer::LoadTerrain, whose samples (and fine heights of a 16-bit map) must
// equal what the import made. `out` is ignored.
Imported ImportAndLoad(importer::ImportOptions options);

// The options of an import of `file` into the classic 8-bit height.tga, at `side` x `side`.
importer::ImportOptions EightBitOptions(const std::filesystem::path& file, int32_t side, importer::WrapMode wrap);

}  // namespace importer_test
