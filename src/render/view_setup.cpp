// view_setup.cpp -- what every frame reads before the first tile: planes, eye height and the tile set.
#include "render/view_setup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "input/heading_trig.h"
#include "input/movement_controller.h"
#include "render/ground_follow.h"
#include "render/wide_gather.h"
#include "terrain/tile_pyramid.h"

namespace render {

namespace {

using terrain::kTileSize;
using terrain::TerrainRenderer;
using terrain::TileFloor;

// Quadrant limits as single-precision values, so that a heading of exactly pi/4 or 3pi/4 in float
// falls on the limit rather than beside it.
const float kQuadrantLimit1 = static_cast<float>(std::numbers::pi / 4.0);
const float kQuadrantLimit2 = static_cast<float>(3.0 * std::numbers::pi / 4.0);

constexpr double kNearDistance = 50.0;
constexpr int32_t kWindowSpan = 5000;       // the loops stop at first + 5000: 20 tiles per side
constexpr int32_t kHalfWindowSpan = 2500;
static_assert(input::kWrapMargin >= kWindowSpan,
              "the camera must stay a window's span from 0, or the window would start at a negative tile");

// Where the window starts, per quadrant. Along +x and +y it begins with the camera's own cell and
// reaches 5000 units ahead; along -x and -y it begins 5000 units ahead and ends near the camera.
// Across the view it is centred on the camera.
void WindowStart(int32_t quadrant, int32_t ix, int32_t iy, int32_t& firstX, int32_t& firstY) {
  switch (quadrant) {
    case 0: firstX = TileFloor(ix); firstY = TileFloor(iy - kHalfWindowSpan); break;
    case 1: firstX = TileFloor(ix - kHalfWindowSpan); firstY = TileFloor(iy); break;
    case 2: firstX = TileFloor(ix - kWindowSpan); firstY = TileFloor(iy - kHalfWindowSpan); break;
    default: firstX = TileFloor(ix - kHalfWindowSpan); firstY = TileFloor(iy - kWindowSpan); break;
  }
}

void SetPlane(float plane[3], double a, double b, double c) {
  plane[0] = static_cast<float>(a);
  plane[1] = static_cast<float>(b);
  plane[2] = static_cast<float>(c);
}

// Empties `tileSet` and inserts the 400 tiles of `quadrant`'s window around `view`'s position, x
// ascending and within one x, y ascending, so that equal distances keep that order.
void GatherTiles(TerrainRenderer& renderer, int32_t quadrant) {
  const float viewX = renderer.view.x;
  const float viewY = renderer.view.y;
  renderer.tileSet.clear();
  int32_t firstX = 0;
  int32_t firstY = 0;
  WindowStart(quadrant, static_cast<int32_t>(viewX), static_cast<int32_t>(viewY), firstX, firstY);
  for (int32_t x = firstX; x < firstX + kWindowSpan; x += kTileSize) {
    const double dx = double{static_cast<float>(x + kTileSize / 2)} - double{viewX};
    for (int32_t y = firstY; y < firstY + kWindowSpan; y += kTileSize) {
      const double dy = double{static_cast<float>(y + kTileSize / 2)} - double{viewY};
      renderer.tileSet.insert({static_cast<float>(dx * dx + dy * dy), x, y});
    }
  }
}

}  // namespace

int32_t QuadrantOf(float heading) {
  if (-kQuadrantLimit1 < heading && heading <= kQuadrantLimit1) return 0;
  if (kQuadrantLimit1 < heading && heading <= kQuadrantLimit2) return 1;
  if (-kQuadrantLimit2 < heading && heading <= -kQuadrantLimit1) return 3;
  return 2;
}

void SetupView(TerrainRenderer& renderer) {
  std::fill(renderer.columnTop.begin(), renderer.columnTop.end(), 0);

  const double h = renderer.view.heading;
  const auto [sinH, cosH] = input::HeadingSineCosine(h);
  renderer.cosHeading = static_cast<float>(cosH);
  renderer.sinHeading = static_cast<float>(sinH);

  // The near plane lies 50 units ahead; the side planes pass through the camera at -/+ half the
  // field of view, so together they bound the drawn wedge.
  const double halfFov = renderer.geometry.halfFov;
  SetPlane(renderer.nearPlane, cosH, sinH, -kNearDistance * (sinH * sinH + cosH * cosH));
  SetPlane(renderer.leftPlane, -std::sin(h - halfFov), std::cos(h - halfFov), 0.0);
  SetPlane(renderer.rightPlane, std::sin(h + halfFov), -std::cos(h + halfFov), 0.0);

  const int32_t ix = static_cast<int32_t>(renderer.view.x);
  const int32_t iy = static_cast<int32_t>(renderer.view.y);
  const int32_t cellX = TileFloor(ix);
  const int32_t cellY = TileFloor(iy);
  const bool cellChanged =
      renderer.tileSet.empty() || cellX != renderer.gatherTileX || cellY != renderer.gatherTileY;
  renderer.gatherTileX = cellX;
  renderer.gatherTileY = cellY;

  if (renderer.view.heightAboveGround > 0.0f) {
    const FollowedGround ground =
        FollowGround(renderer, renderer.view, renderer.followedGround, renderer.frameElapsedMs);
    renderer.followedGround = ground.height;
    renderer.groundSettled = ground.settled;
    renderer.view.eyeHeight += ground.height + renderer.view.heightAboveGround;
  } else {
    // The eye the horizon gives, on the one ground point under the camera, with its fraction.
    const double g = GroundUnder(renderer, ix, iy);
    renderer.view.eyeHeight += static_cast<float>(g + renderer.view.horizon + input::kEyeAboveHorizon);
    renderer.followedGround = terrain::kNoGround;  // a height set later starts from here
    renderer.groundSettled = true;
  }

  const int32_t quadrant = QuadrantOf(renderer.view.heading);
  if (quadrant != renderer.quadrant || cellChanged) {
    if (renderer.geometry.classic) {
      GatherTiles(renderer, quadrant);
    } else {
      GatherWideTiles(renderer, quadrant, cellX, cellY);
    }
  }
  renderer.quadrant = quadrant;
}

}  // namespace render
