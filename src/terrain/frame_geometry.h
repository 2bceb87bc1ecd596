// frame_geometry.h -- the size of the frames drawn and the view constants that follow from it and
// the field of view. The classic page, 640 x 480 at the default field of view, has the classic
// constants bit for bit.
#pragma once

#include <cstdint>
#include <vector>

#include "display/page_size.h"

namespace terrain {

using display::kClassicPageHeight;
using display::kClassicPageWidth;
using display::kMaxPageSide;
using display::kMinPageSide;
// Degrees across, for a field of view that is asked for; a derived one is held below the most.
constexpr double kMinFieldOfView = 20.0;
constexpr double kMaxFieldOfView = 120.0;

// A page of pageWidth x height pixels is resolved from a render target of width x height, two
// render columns per page column and four sub-rows per row. Column `centre` looks along the heading,
// columns 0 and `width` lie on the view's left and right limits, at -halfFov and +halfFov. Page
// pixels are square: a unit of height at some depth spans as many page rows as a unit across
// spans page columns.
struct FrameGeometry {
  int32_t pageWidth = 0;
  int32_t height = 0;     // rows of the page and of the render target
  int32_t width = 0;      // render columns, 2 * pageWidth
  int32_t centre = 0;     // pageWidth
  int32_t top = 0;        // the top edge of the frame in quarter rows, 4 * height
  float halfFov = 0.0f;   // radians
  float projScale = 0.0f; // 1 / tan(halfFov)
  float sinHalfFov = 0.0f;
  float cosHalfFov = 0.0f;
  // Render columns that one map unit across spans at distance 1, in the units of the level choice:
  // 1280 on the classic page, growing with the size of a sample on screen.
  double lodScale = 0.0;
  // The classic page keeps the classic rules where they differ from those of other views: its
  // window of tiles, and its last render column, which no terrain span reaches.
  bool classic = false;
  double fieldOfView = 0.0;  // as asked for: degrees across, 0 for the classic vertical field


  bool operator==(const FrameGeometry&) const = default;
};

// The frame of a pageWidth x pageHeight page. `fieldOfView` in degrees across (kMinFieldOfView to
// kMaxFieldOfView), or 0 for the classic vertical field of view (about 30.5 degrees; 40 across a
// 4:3 page), which a wider page shows more of to the sides, up to kMaxFieldOfView across.
// Each constant is derived in double precision and rounded once to single precision.
FrameGeometry MakeFrameGeometry(int32_t pageWidth, int32_t pageHeight, double fieldOfView = 0.0);

// The render row of the horizon for the camera's `horizon`, which keeps its classic meaning: rows
// 240 to 480 of the classic page, from the middle to the top. Other heights take the same share
// of their rows, rounded to the nearest row; the classic page's is the horizon itself.
int32_t HorizonRow(const FrameGeometry& geometry, int32_t horizon);

// One step of the sky's sweep across the view: its view angle and the first render column past it.
struct SweepStep {
  float angle;
  int32_t columnEnd;
};

// The first render column past view angle `a`: (tan a * projScale + 1) * centre, truncated toward
// zero; negative before the first column, and not capped at the frame's width.
int32_t SweepColumnEnd(const FrameGeometry& geometry, float a);

// The sky's angle steps that fill columns, in order, from -halfFov in steps of halfFov / centre
// (each sum rounded to single precision), up to the one that reaches the frame's last column:
// about as many as there are columns, each ending where its tangent reaches, capped at the width.
std::vector<SweepStep> SkySweep(const FrameGeometry& geometry);

}  // namespace terrain
