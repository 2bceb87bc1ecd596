// raster_fixture.h -- a renderer with a render target and, on request, one synthetic 256 x 256 tile.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "terrain/terrain_renderer.h"

namespace render {

class RasterTest : public ::testing::Test {
 protected:
  // A render target of the classic page's size.
  RasterTest();

  // A 256 x 256 map, so every tile origin stands for the same stored tile, filled through the
  // pyramid's own row stores; `height` and `colour` (0x00RRGGBB) are given per map point.
  void LoadMap(const std::function<uint8_t(int32_t, int32_t)>& height,
               const std::function<uint32_t(int32_t, int32_t)>& colour);
  // The same with 16-bit heights, each standing for a 32nd of a height unit.
  void LoadFineMap(const std::function<uint16_t(int32_t, int32_t)>& height,
                   const std::function<uint32_t(int32_t, int32_t)>& colour);

  // The camera at (x, y) looking along `heading`, as view setup would leave it.
  void SetView(float x, float y, float heading, float eyeHeight, int32_t horizon);

  uint32_t Pixel(int32_t row, int32_t column) const;
  void SetPixel(int32_t row, int32_t column, uint32_t word);

  std::unique_ptr<terrain::TerrainRenderer> renderer;
};

}  // namespace render
