// ground_follow.cpp -- the point ground of the Parts' eye, and the eased look-ahead ground.
#include "render/ground_follow.h"

#include <algorithm>
#include <cmath>

#include "input/heading_trig.h"
#include "terrain/tile_pyramid.h"

namespace render {
namespace {

using terrain::TileFloor;

// Where the followed ground looks: along the heading from a little behind the eye to a little
// ahead (1.6 s at the arrows' speed), and as far to either side.
constexpr int32_t kBehind = 64;
constexpr int32_t kAhead = 320;
constexpr int32_t kAcross = 32;
constexpr int32_t kStep = 16;

// Height units a second at most, the time in which a step closes most of the gap, and the rate
// below which it does not slow, so that it arrives in a few seconds rather than ever closer.
constexpr double kMaxRise = 180.0;
constexpr double kMaxFall = 90.0;
constexpr double kRiseSeconds = 0.3;
constexpr double kFallSeconds = 1.2;
constexpr double kMinRate = 10.0;
constexpr double kSettled = 0.01;  // closer than this, it is there

float HighestAhead(const terrain::TerrainRenderer& renderer, const input::CameraState& view) {
  const input::SineCosine heading = input::HeadingSineCosine(view.heading);
  double highest = 0.0;
  for (int32_t along = -kBehind; along <= kAhead; along += kStep) {
    for (int32_t across = -kAcross; across <= kAcross; across += kAcross) {
      // Across is a quarter turn to the right of the heading, (-sin, cos).
      const double x = view.x + along * heading.cosine - across * heading.sine;
      const double y = view.y + along * heading.sine + across * heading.cosine;
      highest = std::max(highest, GroundUnder(renderer, static_cast<int32_t>(x), static_cast<int32_t>(y)));
    }
  }
  return static_cast<float>(highest);
}

}  // namespace

double GroundUnder(const terrain::TerrainRenderer& renderer, int32_t ix, int32_t iy) {
  const int32_t cellX = TileFloor(ix);
  const int32_t cellY = TileFloor(iy);
  const terrain::Sample* ground = renderer.TileGrid(terrain::kLevelCount - 1, cellX, cellY);
  const int32_t index = (iy - cellY) * terrain::GridSide(terrain::kLevelCount - 1) + (ix - cellX);
  if (renderer.heightPlane != nullptr) return renderer.FineHeights(ground)[index] * terrain::kFineHeightUnit;
  return ground[index] >> 24;
}

FollowedGround FollowGround(const terrain::TerrainRenderer& renderer, const input::CameraState& view, float followed,
                            uint32_t elapsedMs) {
  if (followed == terrain::kNoGround) {
    // From the ground the horizon's eye stood on, so setting a height moves nothing at once.
    followed = static_cast<float>(GroundUnder(renderer, static_cast<int32_t>(view.x), static_cast<int32_t>(view.y)));
  }
  const float target = HighestAhead(renderer, view);
  const double gap = double{target} - double{followed};
  const double seconds = elapsedMs / 1000.0;
  const bool rising = gap > 0.0;
  const double eased = std::fabs(gap) * (1.0 - std::exp(-seconds / (rising ? kRiseSeconds : kFallSeconds)));
  const double step = std::clamp(eased, kMinRate * seconds, (rising ? kMaxRise : kMaxFall) * seconds);
  if (std::fabs(gap) - step < kSettled) {
    return {target, true};
  }
  return {static_cast<float>(double{followed} + (rising ? step : -step)), false};
}

}  // namespace render
