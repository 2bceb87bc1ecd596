// golden_test.cpp -- pins every pixel of a set of frames: a change to any renderer output fails here.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>

#include "headless_scene.h"
#include "render/frame_driver.h"
#include "synthetic_terrain.h"
#include "tools/snapshot/page_hash.h"
#include "tools/snapshot/page_image.h"

namespace {

struct Shot {
  const char* name;
  float x, y, heading;
  int32_t horizon;
  uint64_t hash;
};

// One renderer draws every shot in turn, as one flight: the tile set, the carries and the
// alternation of pages run on from shot to shot. x = 5120 and 5632 are seams of the 512-unit map.
const Shot kShots[] = {
    {"quadrant0", 5120.5f, 5300.25f, 0.3f, 340, 0x892DBB519D7ACE89ull},
    {"quadrant0_same_cell_turned", 5130.0f, 5310.0f, -0.5f, 300, 0x198A629ACBA29111ull},
    {"quadrant1", 5700.75f, 5121.0f, 1.6f, 340, 0x4B32BE8D0A24E77Bull},
    {"quadrant2_sun", 5630.0f, 5400.0f, -2.5f, 420, 0x5AEE338E0E1BBBD4ull},
    {"quadrant2_pi", 5200.0f, 5200.0f, 3.1415927f, 340, 0x253B407F9CA3BC86ull},
    {"quadrant3", 5500.0f, 5630.0f, -1.2f, 260, 0x1538BDF979EC1CEDull},
    {"quadrant_limit", 5555.5f, 5444.4f, 0.7853982f, 340, 0x0DA86A5521481F08ull},
    {"horizon_low_over_water", 5383.0f, 5190.0f, 2.2f, 240, 0x11B7BDE4E171A053ull},
    {"horizon_high", 5383.0f, 5190.0f, 2.2f, 480, 0x2283E6F69F1FFC80ull},
    {"odd_horizon", 6001.3f, 5012.7f, -3.0f, 341, 0x42330C49F7417DDEull},
};

// Shoots each shot in turn and compares its page's hash; on a mismatch prints this build's hashes.
void ExpectHashes(frame_test::HeadlessScene& scene, std::span<const Shot> shots) {
  const char* dumpDir = std::getenv("FLYOVER_GOLDEN_DUMP");  // a folder to write each shot into
  const int32_t width = scene.pages.Get().width;
  const int32_t height = scene.pages.Get().height;
  std::string table;
  bool allMatch = true;
  for (const Shot& shot : shots) {
    const uint32_t* page = scene.Shoot(shot.x, shot.y, shot.heading, shot.horizon);
    const uint64_t hash = snapshot::HashPage(page, width, height);
    EXPECT_EQ(hash, shot.hash) << shot.name;
    allMatch = allMatch && hash == shot.hash;
    char line[96];
    std::snprintf(line, sizeof line, "  %-28s 0x%016llXull\n", shot.name, static_cast<unsigned long long>(hash));
    table += line;
    if (dumpDir != nullptr) {
      std::string error;
      const std::string path = std::string(dumpDir) + "/" + shot.name + ".ppm";
      EXPECT_TRUE(snapshot::WritePageImage(path, page, width, height, error)) << error;
    }
  }
  if (!allMatch) std::printf("Hashes of this build:\n%s", table.c_str());
}

const Shot kRoughShots[] = {
    {"rough_ahead", 5100.5f, 5050.25f, 0.05f, 340, 0xA3349CEDB545D0DAull},
    {"rough_low", 5180.0f, 5200.0f, -2.0f, 240, 0x9D3F7C46D8900FB5ull},
    {"rough_high", 5010.0f, 5100.0f, 2.5f, 480, 0x816B76561EE63600ull},
};

// A page size and field of view, and the shots flown at it.
struct View {
  int32_t width, height;
  double fieldOfView;  // 0 for the classic view
};

// Every thread count draws the same pages; each count flies the shots with a renderer of its own.
void ExpectHashesOnEveryThreadCount(const std::function<void(terrain::TerrainRenderer&)>& build,
                                    std::span<const Shot> shots, View view = {640, 480, 0.0}) {
  for (const int32_t threads : {1, 2, 3, 8, 15}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    render::SetRenderThreads(threads);
    frame_test::HeadlessScene scene(view.width, view.height, view.fieldOfView);
    build(*scene.renderer);
    ExpectHashes(scene, shots);
  }
}

TEST(GoldenTest, FramesOfRoughGroundKeepTheirPixels) {
  ExpectHashesOnEveryThreadCount([](terrain::TerrainRenderer& r) { frame_test::BuildRoughTerrain(r, 256, 256); },
                                 kRoughShots);
}

TEST(GoldenTest, FramesOfTheRollingTerrainKeepTheirPixels) {
  ExpectHashesOnEveryThreadCount([](terrain::TerrainRenderer& r) { frame_test::BuildRollingTerrain(r, 512, 512); },
                                 kShots);
}

// A folder of the test's own under the system's temporary folder, removed with what it holds.
struct TempFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("flyover-golden-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  TempFolder() { std::filesystem::create_directories(path); }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The rolling terrain loaded from its pictures through the tile cache, when the cache file is
// built and when it is read back, draws the golden pages.
TEST(GoldenTest, FramesThroughTheTileCacheKeepTheirPixels) {
  const TempFolder pictures;
  const TempFolder cache;
  frame_test::WriteTerrainPictures(pictures.path, 512, 512, frame_test::RollingHeight(512, 512),
                                   frame_test::RollingColour(512, 512));
  for (const int32_t threads : {1, 8}) {
    render::SetRenderThreads(threads);
    for (const auto source : {terrain::PyramidSource::kCacheBuilt, terrain::PyramidSource::kCacheReused}) {
      SCOPED_TRACE(testing::Message() << threads << " threads, cache " << (source == terrain::PyramidSource::kCacheBuilt ? "built" : "reused"));
      if (source == terrain::PyramidSource::kCacheBuilt) std::filesystem::remove_all(cache.path);
      frame_test::HeadlessScene scene;
      scene.renderer->storeKind = terrain::StoreKind::kCacheFile;
      scene.renderer->cacheFolder = cache.path;
      testing::internal::CaptureStderr();
      ASSERT_TRUE(scene.renderer->LoadTerrain(pictures.path)) << scene.renderer->loadError;
      testing::internal::GetCapturedStderr();
      EXPECT_EQ(scene.renderer->pyramidSource, source);
      ExpectHashes(scene, kShots);
    }
  }
}

}  // namespace

namespace {

// Other sizes and fields of view: a wider page sees more to the sides, a larger one finer terrain
// in the distance, and every column but the classic page's last gets terrain.
const Shot kWideShots[] = {
    {"hd_quadrant0", 5120.5f, 5300.25f, 0.3f, 340, 0x68DFA53439449BF1ull},
    {"hd_sun", 5630.0f, 5400.0f, -2.5f, 420, 0x5B35C84BCBE0BA15ull},
};
const Shot kFullHdShots[] = {
    {"full_hd_quadrant1", 5700.75f, 5121.0f, 1.6f, 340, 0x07BE9CA9E4CB2691ull},
    {"full_hd_low", 5383.0f, 5190.0f, 2.2f, 240, 0x8BE12B4D433E2B5Bull},
};
const Shot kUltraWideShots[] = {
    {"ultra_wide_limit", 5555.5f, 5444.4f, 0.7853982f, 340, 0x97F6A604E0CB4AF0ull},
    {"ultra_wide_quadrant3", 5500.0f, 5630.0f, -1.2f, 260, 0xA6D13248FAD6C04Cull},
};
// At 120 degrees the sides lie up to 105 degrees from the quadrant's axis.
const Shot kFov120Shots[] = {
    {"fov120_beyond_the_axis", 5200.0f, 5200.0f, -2.5f, 300, 0x8E3D85068A9C9425ull},
    {"fov120_odd_horizon", 6001.3f, 5012.7f, -3.0f, 341, 0x17B5AD622E2DC4E2ull},
};
// A page width that is not a multiple of four, and the smallest page.
const Shot kOddShots[] = {{"odd_width", 5100.5f, 5050.25f, 0.05f, 340, 0x4A11FFE0C415719Eull}};
const Shot kSmallestShots[] = {{"smallest", 5010.0f, 5100.0f, 2.5f, 480, 0xFC58B20982299352ull}};

// The 16-bit map of 32 times an 8-bit map's heights is the same terrain: it draws the golden
// pages, at every size and on one thread and eight.
TEST(GoldenTest, SixteenBitTwinsDrawTheGoldenPages) {
  const auto rolling = [](terrain::TerrainRenderer& r) {
    frame_test::BuildRollingTerrain(r, 512, 512, frame_test::HeightBits::kSixteen);
  };
  const auto rough = [](terrain::TerrainRenderer& r) {
    frame_test::BuildRoughTerrain(r, 256, 256, frame_test::HeightBits::kSixteen);
  };
  struct Flight {
    std::function<void(terrain::TerrainRenderer&)> build;
    std::span<const Shot> shots;
    View view;
  };
  const Flight flights[] = {
      {rolling, kShots, {640, 480, 0.0}},           {rough, kRoughShots, {640, 480, 0.0}},
      {rolling, kWideShots, {1280, 720, 0.0}},      {rolling, kFullHdShots, {1920, 1080, 0.0}},
      {rolling, kUltraWideShots, {2560, 1080, 0.0}}, {rolling, kFov120Shots, {1280, 720, 120.0}},
      {rough, kOddShots, {1366, 768, 0.0}},          {rough, kSmallestShots, {64, 64, 0.0}},
  };
  for (const Flight& flight : flights) {
    SCOPED_TRACE(testing::Message() << flight.view.width << " x " << flight.view.height);
    for (const int32_t threads : {1, 8}) {
      SCOPED_TRACE(testing::Message() << threads << " threads");
      render::SetRenderThreads(threads);
      frame_test::HeadlessScene scene(flight.view.width, flight.view.height, flight.view.fieldOfView);
      flight.build(*scene.renderer);
      ASSERT_NE(scene.renderer->heightPlane, nullptr);
      ExpectHashes(scene, flight.shots);
    }
  }
}

TEST(GoldenTest, FramesAtOtherSizesKeepTheirPixels) {
  const auto rolling = [](terrain::TerrainRenderer& r) { frame_test::BuildRollingTerrain(r, 512, 512); };
  const auto rough = [](terrain::TerrainRenderer& r) { frame_test::BuildRoughTerrain(r, 256, 256); };
  ExpectHashesOnEveryThreadCount(rolling, kWideShots, {1280, 720, 0.0});
  ExpectHashesOnEveryThreadCount(rolling, kFullHdShots, {1920, 1080, 0.0});
  ExpectHashesOnEveryThreadCount(rolling, kUltraWideShots, {2560, 1080, 0.0});
  ExpectHashesOnEveryThreadCount(rolling, kFov120Shots, {1280, 720, 120.0});
  ExpectHashesOnEveryThreadCount(rough, kOddShots, {1366, 768, 0.0});
  ExpectHashesOnEveryThreadCount(rough, kSmallestShots, {64, 64, 0.0});
}

}  // namespace
