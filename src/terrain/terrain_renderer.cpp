// terrain_renderer.cpp -- construction of the central record, which starts with no terrain memory,
// and the render target made for each size of frame.
#include "terrain/terrain_renderer.h"

#include <cstddef>
#include <new>

namespace terrain {

// Every field has its start value where it is declared: sizes 0, pointers null, `quadrant` 0,
// an empty `tileSet`; the controller clears the keys. The owned blocks release themselves.
TerrainRenderer::TerrainRenderer() = default;

bool TerrainRenderer::SetFrameSize(int32_t pageWidth, int32_t pageHeight) {
  const FrameGeometry wanted = MakeFrameGeometry(pageWidth, pageHeight, fieldOfView);
  if (frame != nullptr && wanted == geometry) return true;
  geometry = wanted;
  tileSet.clear();  // the tiles in view change with the field of view: the next frame gathers anew
  const std::size_t columns = static_cast<std::size_t>(geometry.width);
  frame.reset();  // before the new one: the two together may not fit
  frame.reset(new (std::nothrow) uint32_t[columns * static_cast<std::size_t>(geometry.height)]());
  if (frame == nullptr) return false;
  try {
    columnTop.assign(columns + 1, 0);
    columnCarry.assign(columns, 0u);
    skyColumns.glow.assign(columns, 0u);
    skyColumns.firstRow.assign(columns, 0);
    skyColumns.runEnd.assign(columns, 0);
    skySweep = SkySweep(geometry);
  } catch (const std::bad_alloc&) {
    frame.reset();
    return false;
  }
  return true;
}

}  // namespace terrain
