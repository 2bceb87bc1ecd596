// headless_scene.cpp -- one frame at a time through the system's own RenderFrame.
#include "headless_scene.h"

#include <gtest/gtest.h>

#include "render/frame_driver.h"

namespace frame_test {

HeadlessScene::HeadlessScene(int32_t width, int32_t height, double fieldOfView) : pages(width, height) {
  renderer->tickCount = [] { return 0u; };  // no key is held: time plays no part
  renderer->display = &pages.Get();
  renderer->fieldOfView = fieldOfView;
}

const uint32_t* HeadlessScene::Shoot(float x, float y, float heading, int32_t horizon) {
  renderer->camera = {x, y, 0.0f, heading, horizon};
  EXPECT_TRUE(render::RenderFrame(*renderer));
  pages.Get().Flip();
  return pages.Get().PageOnScreen();
}

}  // namespace frame_test
