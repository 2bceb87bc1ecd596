// raster_fixture.cpp -- the renderer, render target and synthetic tile the raster tests draw into.
#include "raster_fixture.h"

#include <cmath>
#include <vector>

#include "render/column_span_writer.h"

namespace render {

// Builds a renderer with a classic-size frame and fills its one-tile map from callbacks giving a
// height and a colour per point. A test that draws terrain loads a map, sets the view, runs the
// drawing code and reads pixels back. These steps share the one renderer the fixture owns.
RasterTest::RasterTest() : renderer(std::make_unique<terrain::TerrainRenderer>()) {
  EXPECT_TRUE(renderer->SetFrameSize(terrain::kClassicPageWidth, terrain::kClassicPageHeight));
}

void RasterTest::LoadMap(const std::function<uint8_t(int32_t, int32_t)>& height,
                         const std::function<uint32_t(int32_t, int32_t)>& colour) {
  renderer->mapWidth = terrain::kTileSize;
  renderer->mapHeight = terrain::kTileSize;
  ASSERT_TRUE(renderer->AllocatePyramid());
  // Sized for three colour bytes a point; the height pass uses only the first third.
  std::vector<uint8_t> row(3 * terrain::kTileSize);
  for (int32_t y = 0; y < terrain::kTileSize; ++y) {
    for (int32_t x = 0; x < terrain::kTileSize; ++x) row[x] = height(x, y);
    renderer->StoreHeightRow(y, row.data());
  }
  for (int32_t y = 0; y < terrain::kTileSize; ++y) {
    for (int32_t x = 0; x < terrain::kTileSize; ++x) {
      const uint32_t c = colour(x, y);
      // Blue goes first: 0xFF8040 is stored as the bytes 40, 80, FF, and the top byte is dropped.
      row[3 * x] = static_cast<uint8_t>(c);
      row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(c >> 16);
    }
    renderer->StoreAlbedoRow(y, row.data());
  }
  renderer->DeriveCoarseLevels();
}

void RasterTest::LoadFineMap(const std::function<uint16_t(int32_t, int32_t)>& height,
                             const std::function<uint32_t(int32_t, int32_t)>& colour) {
  renderer->mapWidth = terrain::kTileSize;
  renderer->mapHeight = terrain::kTileSize;
  // LoadMap never clears this flag, so a test that loads both kinds of heights needs a new
  // renderer in between.
  renderer->fineHeights = true;
  ASSERT_TRUE(renderer->AllocatePyramid());
  std::vector<uint16_t> heights(terrain::kTileSize);
  std::vector<uint8_t> bgr(3 * terrain::kTileSize);
  for (int32_t y = 0; y < terrain::kTileSize; ++y) {
    for (int32_t x = 0; x < terrain::kTileSize; ++x) {
      heights[x] = height(x, y);
      const uint32_t c = colour(x, y);
      bgr[3 * x] = static_cast<uint8_t>(c);
      bgr[3 * x + 1] = static_cast<uint8_t>(c >> 8);
      bgr[3 * x + 2] = static_cast<uint8_t>(c >> 16);
    }
    renderer->StoreFineRow(y, heights.data(), bgr.data());
  }
  renderer->DeriveCoarseLevels();
}

// Sine and cosine are stored apart from the heading, so changing view.heading alone would leave
// them stale.
void RasterTest::SetView(float x, float y, float heading, float eyeHeight, int32_t horizon) {
  renderer->view = input::CameraState{x, y, eyeHeight, heading, horizon};
  renderer->sinHeading = static_cast<float>(std::sin(double{heading}));
  renderer->cosHeading = static_cast<float>(std::cos(double{heading}));
}

// Row 0 is the bottom of the view; the index depends on the current frame height.
uint32_t RasterTest::Pixel(int32_t row, int32_t column) const {
  return renderer->frame[terrain::FrameIndex(renderer->geometry.height, row, column)];
}

void RasterTest::SetPixel(int32_t row, int32_t column, uint32_t word) {
  renderer->frame[terrain::FrameIndex(renderer->geometry.height, row, column)] = word;
}

}  // namespace render
