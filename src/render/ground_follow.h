// ground_follow.h -- the ground under the eye: the single ground point the horizon's eye stands on,
// and, once a height above the ground is set, the ground the eye follows instead: the highest
// ground a little ahead, eased over time, so that flying at a mountain climbs over it early and
// no frame's eye jumps.
#pragma once

#include <cstdint>

#include "input/camera_state.h"
#include "terrain/terrain_renderer.h"

namespace render {

// The height of map point (ix, iy), positive and unwrapped, from the finest grid of its tile: its
// word's top byte, or for a map of 16-bit heights its height with the fraction.
double GroundUnder(const terrain::TerrainRenderer& renderer, int32_t ix, int32_t iy);

struct FollowedGround {
  float height = 0.0f;
  bool settled = false;  // it has reached the ground it follows: standing still, it stays
};

// One frame's step of the followed ground, from `followed` (terrain::kNoGround for the first
// frame, when it starts at the ground under the camera) toward the highest ground within a short
// distance in front of `view` (and a little around it), over `elapsedMs`. It rises faster than it
// falls and neither faster than a few height units per frame at display rates. The same views
// and times give the same grounds, whatever draws them.
FollowedGround FollowGround(const terrain::TerrainRenderer& renderer, const input::CameraState& view, float followed,
                            uint32_t elapsedMs);

}  // namespace render
