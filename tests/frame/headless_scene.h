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

  HeadlessScene();

  // Puts the live camera at (x, y, heading, horizon), renders one frame, flips the pages as the
  // render thread does and returns the page just written. False results fail the calling test.
  const uint32_t* Shoot(float x, float y, float heading, int32_t horizon);
};

}  // namespace frame_test
