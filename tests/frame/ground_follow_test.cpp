// ground_follow_test.cpp -- the ground a set height follows: from the point under the eye, up early
// and smoothly before a ridge ahead, slowly down behind it, and still once it has arrived.
#include "render/ground_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "input/angles.h"
#include "render/view_setup.h"
#include "synthetic_terrain.h"

namespace {

using render::FollowGround;
using render::FollowedGround;
using terrain::TerrainRenderer;

constexpr int32_t kRidgeFrom = 300;  // map x of the ridge, which repeats every 2048
constexpr int32_t kRidgeTo = 340;
constexpr float kOrigin = 3 * 2048;  // an unwrapped map x = 0
constexpr uint8_t kRidgeHeight = 200;
constexpr uint8_t kPlain = 20;

class GroundFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_test::BuildTerrain(
        *renderer, 2048, 1024,
        [](int32_t x, int32_t) { return x >= kRidgeFrom && x < kRidgeTo ? kRidgeHeight : kPlain; },
        [](int32_t, int32_t) { return 0x808080u; });
  }

  // The followed ground, frame after frame every `frameMs`, from `x` along +x (or -x when
  // `backwards`) at the arrows' 200 units a second.
  std::vector<FollowedGround> Fly(float x, uint32_t frameMs, int frames, bool backwards = false) {
    std::vector<FollowedGround> grounds;
    float followed = terrain::kNoGround;
    const float heading = backwards ? input::kPi : 0.0f;
    for (int n = 0; n < frames; ++n) {
      const input::CameraState view{x, 5500.0f, 0.0f, heading, 340, 100.0f};
      grounds.push_back(FollowGround(*renderer, view, followed, n == 0 ? 0 : frameMs));
      followed = grounds.back().height;
      x += (backwards ? -0.2f : 0.2f) * static_cast<float>(frameMs);
    }
    return grounds;
  }

  std::unique_ptr<TerrainRenderer> renderer = std::make_unique<TerrainRenderer>();
};

TEST_F(GroundFollowTest, StartsAtTheGroundUnderTheEyeAndStaysOnFlatGround) {
  const std::vector<FollowedGround> grounds = Fly(kOrigin + 1000.0f, 16, 3);  // the ridge far behind and ahead
  for (const FollowedGround& g : grounds) {
    EXPECT_EQ(g.height, kPlain);
    EXPECT_TRUE(g.settled);
  }
}

TEST_F(GroundFollowTest, ClimbsBeforeARidgeAheadWithoutJumpingAtAnyFrameRate) {
  for (uint32_t frameMs : {16u, 50u}) {
    SCOPED_TRACE(frameMs);
    // From 400 units before the ridge: it comes into view within a few frames, at 200 units a second.
    const std::vector<FollowedGround> grounds = Fly(kOrigin + kRidgeFrom - 400.0f, frameMs, 2000 / frameMs);
    float largestStep = 0.0f;
    for (size_t n = 1; n < grounds.size(); ++n) {
      largestStep = std::max(largestStep, std::fabs(grounds[n].height - grounds[n - 1].height));
    }
    EXPECT_LE(largestStep, 180.0f * frameMs / 1000.0f + 1e-3f);
    // Two seconds in, at the ridge itself, the ground followed has climbed it.
    EXPECT_GT(grounds.back().height, kRidgeHeight - 10.0f);
  }
}

TEST_F(GroundFollowTest, ComesDownBehindTheRidgeSlowerThanItWentUpAndThenStands) {
  const std::vector<FollowedGround> up = Fly(kOrigin + kRidgeFrom - 250.0f, 20, 100);
  const std::vector<FollowedGround> down = Fly(kOrigin + kRidgeFrom + 20.0f, 20, 400);  // on top, going on
  ASSERT_EQ(up.front().height, kPlain);
  ASSERT_EQ(down.front().height, kRidgeHeight);
  const auto time_to_half = [](const std::vector<FollowedGround>& grounds, float from, float to) {
    for (size_t n = 0; n < grounds.size(); ++n) {
      if (std::fabs(grounds[n].height - from) >= std::fabs(to - from) / 2) return n;
    }
    return grounds.size();
  };
  EXPECT_LT(time_to_half(up, kPlain, kRidgeHeight), time_to_half(down, kRidgeHeight, kPlain));
  EXPECT_EQ(down.back().height, kPlain);
  EXPECT_TRUE(down.back().settled);
}

TEST_F(GroundFollowTest, LooksAheadNotFarBehind) {
  // 200 units past the ridge, looking away from it: the plain.
  const std::vector<FollowedGround> grounds = Fly(kOrigin + kRidgeTo + 200.0f, 16, 1, /*backwards=*/false);
  EXPECT_EQ(grounds.front().height, kPlain);
  EXPECT_TRUE(grounds.front().settled);
}

TEST_F(GroundFollowTest, ASetHeightStandsOnTheFollowedGroundAndNoneOnThePointUnderTheEye) {
  renderer->view = {kOrigin + kRidgeFrom - 200.0f, 5500.0f, 0.0f, 0.0f, 340, 0.0f};
  render::SetupView(*renderer);
  EXPECT_EQ(renderer->view.eyeHeight, kPlain + 340 - 190);
  EXPECT_EQ(renderer->followedGround, terrain::kNoGround);

  renderer->frameElapsedMs = 0;  // the frame a height is first set moves nothing yet
  renderer->view = {kOrigin + kRidgeFrom - 200.0f, 5500.0f, 0.0f, 0.0f, 340, 150.0f};
  render::SetupView(*renderer);
  EXPECT_EQ(renderer->view.eyeHeight, kPlain + 150.0f);
  EXPECT_FALSE(renderer->groundSettled);  // the ridge lies ahead

  renderer->frameElapsedMs = 5000;
  renderer->view = {kOrigin + kRidgeFrom - 200.0f, 5500.0f, 0.0f, 0.0f, 340, 150.0f};
  render::SetupView(*renderer);
  EXPECT_EQ(renderer->followedGround, kRidgeHeight);
  EXPECT_EQ(renderer->view.eyeHeight, kRidgeHeight + 150.0f);
}

}  // namespace
