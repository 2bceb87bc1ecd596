// tile_projection.h -- where a terrain sample lands: the view wedge, its render column and its
// column height in quarter rows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "input/camera_state.h"
#include "render/fixed_point.h"
#include "terrain/view_constants.h"

namespace render {

inline constexpr double kNearLimit = 50.0;  // nearer points are not drawn, as the near plane
inline constexpr int32_t kCentreColumn = 640;
inline constexpr int32_t kFrameTop = 1920;  // the top edge of row 479, in quarter rows

// At least 50 units ahead and within 20 degrees of the heading on either side; a point exactly
// on a limit is visible. The two side limits, s * depth + c * lateral >= 0 and
// s * depth - c * lateral >= 0, are one test: s * depth >= |c * lateral| (a rounded sum or
// difference has the sign of the exact one). Evaluated without branches.
inline bool IsVisible(double depth, double lateral) {
  const double ahead = double{terrain::kSinHalfFov} * depth;
  const double across = double{terrain::kCosHalfFov} * lateral;
  return (depth >= kNearLimit) & (ahead >= std::fabs(across));
}

// The frame's projection, fixed for one DrawTile call. `inv` is 1 / depth rounded to float. The
// scales carry the 16.16 factor 65536, which changes no rounding of the products.
struct Projection {
  double columnScale16;  // render columns per unit of lateral / depth: 640 * kProjScale, * 65536
  double heightScale16;  // quarter rows per unit of height / depth: 1280 * kProjScale, * 65536
  double eyeHeight;
  int32_t horizonTop;    // the horizon in quarter rows

  int32_t Column(float inv, double lateral) const {
    return kCentreColumn + FixedFloorScaled(columnScale16 * inv * lateral);
  }

  // Capped at the top of the frame but not below: a sample under the frame gives a negative top.
  int32_t Top(uint32_t height, float inv) const {
    const int32_t top = FixedFloorScaled((height - eyeHeight) * heightScale16 * inv) + horizonTop;
    return std::min(top, kFrameTop);
  }
};

inline Projection MakeProjection(const input::CameraState& view) {
  const double projScale = terrain::kProjScale;
  return Projection{640.0 * projScale * 65536.0, 1280.0 * projScale * 65536.0, view.eyeHeight,
                    4 * view.horizon};
}

}  // namespace render
