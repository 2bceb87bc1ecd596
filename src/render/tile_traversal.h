// tile_traversal.h -- per quadrant, the order in which a tile's samples are walked.
#pragma once

#include <cstdint>

namespace render {

// One row per quadrant: outerStepX, innerStepX, startX, outerStepY, innerStepY, startY.
// Lines run front to back along the quadrant's view axis, samples across it toward the last column.
inline constexpr int32_t kTileTraversal[4][6] = {
    {1, 0, 0, 0, 1, 0},    // +x
    {0, -1, 1, 1, 0, 0},   // +y
    {-1, 0, 1, 0, -1, 1},  // -x
    {0, 1, 0, -1, 0, 1},   // -y
};

}  // namespace render
