// wide_gather.cpp -- tiles within reach, kept when they can meet the quadrant's widest view.
#include "render/wide_gather.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

namespace {

using terrain::kTileSize;
using terrain::TileFloor;

// A side of the angle seen from the camera, as a line through it: a point (x, y) lies on the
// inner side when a * x + b * y > 0.
struct Side {
  double a;
  double b;
  // True when every corner of the square [x0, x1] x [y0, y1] lies on the outer side or on the line.
  bool Excludes(double x0, double y0, double x1, double y1) const {
    const auto outside = [&](double x, double y) { return a * x + b * y <= 0.0; };
    return outside(x0, y0) && outside(x1, y0) && outside(x1, y1) && outside(x0, y1);
  }
};

}  // namespace

void GatherWideTiles(terrain::TerrainRenderer& renderer, int32_t quadrant, int32_t cellX, int32_t cellY) {
  const double viewX = renderer.view.x;
  const double viewY = renderer.view.y;
  renderer.tileSet.clear();

  // The angle's sides, at the quadrant's axis turned back and on by 45 degrees and the half field
  // of view, as the left and right view planes are set.
  const double axis = quadrant * std::numbers::pi / 2.0;
  const double spread = std::numbers::pi / 4.0 + double{renderer.geometry.halfFov};
  const Side left{-std::sin(axis - spread), std::cos(axis - spread)};
  const Side right{std::sin(axis + spread), -std::cos(axis + spread)};
  const bool convex = spread < std::numbers::pi / 2.0;  // the angle is the sides' meet, else their union

  const double reachSq = double{kGatherReach} * kGatherReach;
  // The gap along one axis between a tile and the cell, both 256 wide.
  const auto gap = [](int32_t tile, int32_t cell) { return std::max({0, cell - (tile + kTileSize), tile - (cell + kTileSize)}); };
  for (int32_t x = TileFloor(cellX - kGatherReach); x < cellX + kTileSize + kGatherReach; x += kTileSize) {
    const double dx = double{static_cast<float>(x + kTileSize / 2)} - viewX;
    const double gapX = gap(x, cellX);
    for (int32_t y = TileFloor(cellY - kGatherReach); y < cellY + kTileSize + kGatherReach; y += kTileSize) {
      const double gapY = gap(y, cellY);
      if (gapX * gapX + gapY * gapY >= reachSq) continue;
      // The tile as seen from anywhere in the camera's cell: the square it spans from the cell's
      // far corner to its near one.
      const double x0 = x - (cellX + kTileSize);
      const double y0 = y - (cellY + kTileSize);
      const double x1 = x + kTileSize - cellX;
      const double y1 = y + kTileSize - cellY;
      const bool outLeft = left.Excludes(x0, y0, x1, y1);
      const bool outRight = right.Excludes(x0, y0, x1, y1);
      if (convex ? (outLeft || outRight) : (outLeft && outRight)) continue;
      const double dy = double{static_cast<float>(y + kTileSize / 2)} - viewY;
      renderer.tileSet.insert({static_cast<float>(dx * dx + dy * dy), x, y});
    }
  }
}

}  // namespace render
