// headless_scene.h -- a renderer drawing into in-memory pages, for tests that look at whole frames.
#pragma once

#include <cstdint>
#include <memory>

#include "terrain/terrain_renderer.h"
#include "display/memory_display.h"

namespace frame_test {

// The pages are declared first so that they outlive the renderer that points at them.
struct HeadlessScene {
  display::MemoryDisplay pages;
  std::unique_ptr<terrain::TerrainRenderer> renderer = std::make_unique<terrain::TerrainRenderer>();

  // Pages of width x height, seen through `fieldOfView` (0 for the classic view).
  explicit HeadlessScene(int32_t width = 640, int32_t height = 480, double fieldOfView = 0.0);

  // Puts the live camera at (x, y, heading, horizon), renders one frame, flips the pages as the
  // render thread does and returns the page just written. False results fail the calling test.
  const uint32_t* Shoot(float x, float y, float heading, int32_t horizon);
};

}  // namespace frame_test
