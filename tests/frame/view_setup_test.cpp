// view_setup_test.cpp -- quadrants, the gather window and its order, rebuild triggers, eye height.
#include "render/view_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "input/angles.h"
#include "synthetic_terrain.h"

namespace {

using render::QuadrantOf;
using render::SetupView;
using terrain::TerrainRenderer;
using terrain::TileRef;

struct View {
  float x;
  float y;
  float heading;
  int32_t horizon;
};

class ViewSetupTest : public ::testing::Test {
 protected:
  // Ground at height 0 leaves the eye height to the horizon alone, and a single colour keeps the
  // terrain out of the gather tests.
  void SetUp() override { frame_test::BuildFlatTerrain(*renderer, 0, 0x808080); }

  // Sets the camera and runs the setup, but leaves the tile set as it is, so two calls in a row
  // show whether the second one gathers again.
  void LookFrom(const View& v) {
    renderer->view = {v.x, v.y, 0.0f, v.heading, v.horizon};
    SetupView(*renderer);
  }

  std::unique_ptr<TerrainRenderer> renderer = std::make_unique<TerrainRenderer>();
};

// A quadrant owns its upper limit and not its lower one: pi/4 is still in 0 and the next float
// above it in 1, while -pi/4 belongs to 3 and the next float towards zero to 0. Both ends of the
// heading range, pi and -pi, are in quadrant 2.
TEST(QuadrantOfTest, LimitsFallAsTheTableSays) {
  // Computed in double and rounded to float once; the two checks below pin the exact floats whose
  // neighbours the table tries.
  const float d1 = static_cast<float>(std::numbers::pi / 4);
  const float d2 = static_cast<float>(3 * std::numbers::pi / 4);
  EXPECT_EQ(d1, 0.7853982f);
  EXPECT_EQ(d2, 2.3561945f);
  const struct {
    float heading;
    int32_t quadrant;
  } cases[] = {
      {0.0f, 0},
      {d1, 0},
      {std::nextafter(d1, 4.0f), 1},
      {-d1, 3},
      {std::nextafter(-d1, 0.0f), 0},
      {d2, 1},
      {std::nextafter(d2, 4.0f), 2},
      {-d2, 2},
      {std::nextafter(-d2, 0.0f), 3},
      {input::kPi, 2},
      {-input::kPi, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(QuadrantOf(c.heading), c.quadrant) << "heading " << c.heading;
}

TEST_F(ViewSetupTest, GatherWindowAtTheWorkedPosition) {
  // 5000.5 lies in the tile that starts at 19 x 256 = 4864. The window is 20 x 20 tiles: 19 ahead
  // of the camera's own column along x, and from 10 below its row to 9 above it.
  LookFrom({5000.5f, 5000.5f, 0.0f, 340});
  ASSERT_EQ(renderer->tileSet.size(), 400u);
  const TileRef& first = *renderer->tileSet.begin();
  EXPECT_EQ(first.x, 4864);
  EXPECT_EQ(first.y, 4864);
  // Distances run to the tile's centre, 4864 + 128 = 4992: 8.5 x 8.5 on each axis, 144.5 together.
  EXPECT_EQ(first.distanceSq, 144.5f);
  int32_t minX = 1 << 30, maxX = 0, minY = 1 << 30, maxY = 0;
  for (const TileRef& t : renderer->tileSet) {
    EXPECT_EQ(t.x % 256, 0);
    EXPECT_EQ(t.y % 256, 0);
    minX = std::min(minX, t.x), maxX = std::max(maxX, t.x);
    minY = std::min(minY, t.y), maxY = std::max(maxY, t.y);
  }
  EXPECT_EQ(minX, 4864);
  EXPECT_EQ(maxX, 9728);
  EXPECT_EQ(minY, 2304);
  EXPECT_EQ(maxY, 7168);
  EXPECT_EQ(renderer->gatherTileX, 4864);
  EXPECT_EQ(renderer->gatherTileY, 4864);
  EXPECT_EQ(renderer->quadrant, 0);
}

// At 5200 the camera's tile starts at 5120. Looking up an axis, the window starts with that tile
// and ends 19 tiles further on; looking down it, the 20 tiles end at 5120. Across the view it runs
// from 2560 to 7424 in each case.
TEST_F(ViewSetupTest, WindowLooksAlongEachAxis) {
  const struct {
    float heading;
    int32_t minX, maxX, minY, maxY;
  } cases[] = {
      {0.0f, 5120, 9984, 2560, 7424},
      {1.5f, 2560, 7424, 5120, 9984},
      {input::kPi, 0, 4864, 2560, 7424},  // the last column ends at 5120, 80 units ahead
      {-1.5f, 2560, 7424, 0, 4864},
  };
  for (const auto& c : cases) {
    renderer->tileSet.clear();
    LookFrom({5200.0f, 5200.0f, c.heading, 340});
    ASSERT_EQ(renderer->tileSet.size(), 400u);
    // The set is sorted by distance, so its ends say nothing about x and y and the extremes have
    // to be searched for.
    auto [minX, maxX] = std::minmax_element(renderer->tileSet.begin(), renderer->tileSet.end(),
                                            [](const TileRef& a, const TileRef& b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(renderer->tileSet.begin(), renderer->tileSet.end(),
                                            [](const TileRef& a, const TileRef& b) { return a.y < b.y; });
    EXPECT_EQ(minX->x, c.minX) << c.heading;
    EXPECT_EQ(maxX->x, c.maxX) << c.heading;
    EXPECT_EQ(minY->y, c.minY) << c.heading;
    EXPECT_EQ(maxY->y, c.maxY) << c.heading;
  }
}

TEST_F(ViewSetupTest, EqualDistancesKeepInsertionOrder) {
  // A camera on a tile centre makes many tiles equidistant.
  LookFrom({5248.0f, 5248.0f, 0.0f, 340});
  std::vector<TileRef> tiles(renderer->tileSet.begin(), renderer->tileSet.end());
  int ties = 0;
  for (std::size_t i = 1; i < tiles.size(); ++i) {
    ASSERT_LE(tiles[i - 1].distanceSq, tiles[i].distanceSq);
    if (tiles[i - 1].distanceSq != tiles[i].distanceSq) continue;
    ++ties;
    // Among equal distances the order is by x and then by y, the order of insertion.
    const bool inOrder = tiles[i - 1].x < tiles[i].x || (tiles[i - 1].x == tiles[i].x && tiles[i - 1].y < tiles[i].y);
    EXPECT_TRUE(inOrder) << i;
  }
  // Makes sure the camera really produced ties; without them the check above would pass having
  // compared nothing.
  EXPECT_GT(ties, 100);
}

// A marker tile that no gather inserts shows whether the set was rebuilt.
TEST_F(ViewSetupTest, RebuildsOnlyOnACellOrQuadrantChange) {
  const struct {
    View before;
    View after;
    bool rebuilt;
  } cases[] = {
      {{5119.5f, 5000.0f, 0.0f, 340}, {5120.5f, 5000.0f, 0.0f, 340}, true},   // 1 unit across x = 5120
      {{5000.0f, 5119.5f, 0.0f, 340}, {5000.0f, 5120.5f, 0.0f, 340}, true},   // and across y
      {{5120.5f, 5120.5f, 0.0f, 340}, {5375.5f, 5120.5f, 0.0f, 340}, false},  // 255 within the cell
      {{5120.5f, 5120.5f, 0.0f, 340}, {5120.5f, 5375.5f, 0.0f, 340}, false},
      {{5120.5f, 5120.5f, -0.7f, 340}, {5120.5f, 5120.5f, 0.7f, 340}, false},  // turning within quadrant 0
      {{5120.5f, 5120.5f, 0.7f, 340}, {5120.5f, 5120.5f, 0.8f, 340}, true},    // into quadrant 1
      {{5120.5f, 5120.5f, 0.0f, 240}, {5120.5f, 5120.5f, 0.0f, 480}, false},   // the horizon plays no part
  };
  // The negative distance sorts the marker ahead of every real tile, so begin() finds it while it
  // is there. Its x of -1 is no multiple of 256 and cannot be a gathered tile.
  const TileRef marker{-1.0f, -1, -1};
  for (const auto& c : cases) {
    // Some rows start in the cell and quadrant where the row before ended. Emptying the set makes
    // the first look gather anyway, so the marker always joins a full set of 400.
    renderer->tileSet.clear();
    LookFrom(c.before);
    renderer->tileSet.insert(marker);
    LookFrom(c.after);
    const bool markerGone = renderer->tileSet.begin()->x != -1;
    EXPECT_EQ(markerGone, c.rebuilt) << c.after.x << "," << c.after.y << "," << c.after.heading;
    // A rebuilt set holds its 400 tiles alone; one that was kept still has the marker as its
    // 401st.
    EXPECT_EQ(renderer->tileSet.size(), c.rebuilt ? 400u : 401u);
  }
}

TEST_F(ViewSetupTest, KeysStayThoseOfTheGatheringFrame) {
  LookFrom({5120.5f, 5120.5f, 0.0f, 340});
  const float firstKey = renderer->tileSet.begin()->distanceSq;
  // Still in the same cell and quadrant. The first key was 2 x 127.5 x 127.5 = 32512.5; a new
  // gather from here would make it 2 x 52 x 52 = 5408.
  LookFrom({5300.0f, 5300.0f, 0.2f, 340});
  EXPECT_EQ(renderer->tileSet.begin()->distanceSq, firstKey);
}

TEST_F(ViewSetupTest, ClearsColumnTopAndSetsTrigonometryAndPlanes) {
  // Filled with a value that setup would not leave, so the zeros below must have been written by
  // this call.
  std::fill(renderer->columnTop.begin(), renderer->columnTop.end(), 1234);
  LookFrom({5000.5f, 5000.5f, 0.0f, 340});
  EXPECT_TRUE(std::all_of(renderer->columnTop.begin(), renderer->columnTop.end(), [](int32_t v) { return v == 0; }));
  EXPECT_EQ(renderer->cosHeading, 1.0f);
  EXPECT_EQ(renderer->sinHeading, 0.0f);
  EXPECT_EQ(renderer->nearPlane[0], 1.0f);
  EXPECT_EQ(renderer->nearPlane[1], 0.0f);
  // The camera stands at 5000.5 and the offset is still -50, so the planes are relative to the
  // eye: the near one lies 50 units along the heading, and the side planes pass through the eye
  // itself.
  EXPECT_EQ(renderer->nearPlane[2], -50.0f);
  EXPECT_EQ(renderer->leftPlane[2], 0.0f);
  EXPECT_EQ(renderer->rightPlane[2], 0.0f);
}

// Wider views gather every tile they can show while the set stands: each tile with a point in
// view nearer than the reach, from anywhere in the cell the set was gathered in and at any heading
// of its quadrant. The points tried are a 9 x 9 grid over each tile, edges included.
TEST_F(ViewSetupTest, AWideViewMissesNoTile) {
  const struct {
    int32_t width, height;
    double fieldOfView;
  } views[] = {{2560, 1080, 0.0}, {1280, 720, 120.0}, {1920, 1080, 0.0}};
  // A fixed seed repeats the same trials on each run, so a failure can be reproduced.
  std::mt19937 random(16);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const auto& v : views) {
    SCOPED_TRACE(testing::Message() << v.width << "x" << v.height << ", fov " << v.fieldOfView);
    // Set before SetFrameSize, which is given only the two sides, so that the half angle read from
    // the geometry afterwards belongs to this view.
    renderer->fieldOfView = v.fieldOfView;
    ASSERT_TRUE(renderer->SetFrameSize(v.width, v.height));
    const double halfFov = renderer->geometry.halfFov;
    for (int32_t trial = 0; trial < 12; ++trial) {
      // A gather at one place, then views from elsewhere in its cell and quadrant.
      const float cellX = 5120.0f + 256.0f * static_cast<float>(trial % 5);
      const float cellY = 6144.0f;
      const double axis = (trial % 4) * std::numbers::pi / 2;
      const auto heading = [&] {  // within 43 degrees of the axis, in [-pi, pi]
        // At most 0.75 radians to either side, short of the quadrant's limit at 0.785. The atan2
        // brings an axis of 3 pi / 2 back to -pi / 2.
        const double h = axis + (unit(random) - 0.5) * 1.5;
        return static_cast<float>(std::atan2(std::sin(h), std::cos(h)));
      };
      // Stays below 256, so no view leaves the cell and the set gathered first has to serve all
      // four looks.
      const auto inCell = [&] { return static_cast<float>(unit(random) * 255.0); };
      LookFrom({cellX + inCell(), cellY + inCell(), heading(), 340});
      for (int32_t look = 0; look < 4; ++look) {
        const View view{cellX + inCell(), cellY + inCell(), heading(), 340};
        LookFrom(view);
        const double c = std::cos(double{view.heading});
        const double s = std::sin(double{view.heading});
        // The bounds take in every tile within reach: the camera's x runs from 5120 to 6399 and
        // its y from 6144 to 6399, and 4860 either way stays inside them.
        for (int32_t x = 0; x < 12800; x += 256) {
          for (int32_t y = 1024; y < 11264; y += 256) {
            bool seen = false;
            for (int32_t i = 0; i <= 8 && !seen; ++i) {
              for (int32_t j = 0; j <= 8 && !seen; ++j) {
                const double dx = x + 32.0 * i - view.x;
                const double dy = y + 32.0 * j - view.y;
                // Depth is the distance along the heading and lateral the distance across it,
                // worked out in double apart from the renderer's own planes.
                const double depth = dx * c + dy * s;
                const double lateral = dy * c - dx * s;
                seen = depth >= 50.0 && std::fabs(std::atan2(lateral, depth)) <= halfFov &&
                       dx * dx + dy * dy < 4860.0 * 4860.0;
              }
            }
            // The check goes one way: a tile in view must be in the set, while tiles gathered
            // without being seen are allowed.
            if (!seen) continue;
            const bool gathered = std::any_of(renderer->tileSet.begin(), renderer->tileSet.end(),
                                              [&](const TileRef& t) { return t.x == x && t.y == y; });
            ASSERT_TRUE(gathered) << "tile " << x << "," << y << " seen from " << view.x << "," << view.y
                                  << " along " << view.heading;
          }
        }
      }
    }
  }
}

TEST_F(ViewSetupTest, EyeHeightOnFlatGround) {
  LookFrom({5000.5f, 5000.5f, 0.0f, 340});
  // Ground 0 plus the horizon less 190: 340 gives 150, and 480 below gives 290.
  EXPECT_EQ(renderer->view.eyeHeight, 150.0f);
  LookFrom({5000.5f, 5000.5f, 0.0f, 480});
  EXPECT_EQ(renderer->view.eyeHeight, 290.0f);
}

TEST(EyeHeightTest, ReadsTheGroundUnderTheCameraThroughTheWrap) {
  auto renderer = std::make_unique<TerrainRenderer>();
  // 512 x 256: height is x / 4 + y % 7, so every position gives its own ground.
  frame_test::BuildTerrain(
      *renderer, 512, 256, [](int32_t x, int32_t y) { return static_cast<uint8_t>(x / 4 + y % 7); },
      [](int32_t, int32_t) { return 0u; });
  // ix = 5300 lies at 5300 mod 512 = 180 in the map, iy = 5010 at 5010 mod 256 = 146.
  renderer->view = {5300.9f, 5010.2f, 1.0f, 0.0f, 300};
  SetupView(*renderer);
  // The third value of the view, 1, is added to ground 45 + 6 = 51 and horizon 300 - 190 = 110,
  // which makes 162.
  EXPECT_EQ(renderer->view.eyeHeight, 1.0f + static_cast<float>(180 / 4 + 146 % 7 + 300 - 190));
}

}  // namespace
