// controller_fixture.h -- a movement controller on the test's own clock, at rest inside the wrap
// range of a 1024 x 1024 map.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "input/movement_controller.h"

namespace input {

inline uint32_t fakeNow = 0;

class Controller : public testing::Test {
 protected:
  // Also each case of a table: a controller as new.
  void SetUp() override {
    std::destroy_at(&c);
    std::construct_at(&c);
    fakeNow = 0;
    c.tickCount = [] { return fakeNow; };
    c.camera = {5000.0f, 5000.0f, 0.0f, 0.0f, 340};
  }
  void Press(CameraAction a, uint32_t tick) { fakeNow = tick, c.OnKey(a, true); }
  void Release(CameraAction a, uint32_t tick) { fakeNow = tick, c.OnKey(a, false); }
  CameraState Frame(uint32_t tick) { return fakeNow = tick, c.UpdateCamera(1024, 1024); }
  // Applies one action for `ms` from a given camera.
  CameraState Applied(CameraState from, CameraAction a, uint32_t ms) {
    c.camera = from;
    c.ApplyAction(a, ms);
    return c.camera;
  }

  MovementController c;
};

}  // namespace input
