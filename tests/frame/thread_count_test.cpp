// thread_count_test.cpp -- whole flights give the same pages on 1, 2, 3, 8 and 15 threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "generator/generate_terrain.h"
#include "headless_scene.h"
#include "render/frame_driver.h"
#include "synthetic_terrain.h"
#include "tools/snapshot/flight.h"
#include "tools/snapshot/page_hash.h"

namespace {

using BuildScene = std::function<void(terrain::TerrainRenderer&)>;

struct Flight {
  const char* name;
  float x, y, heading;
  int32_t horizon;
  double dx, dy, dHeading;  // per frame, as the snapshot tool steps
  int32_t frames;
  int32_t width = 640;      // the pages' size and the field of view, 0 for the classic view
  int32_t height = 480;
  double fieldOfView = 0.0;
};

// The page hash of every frame of `flight`, drawn on `threads` threads by a renderer of its own.
std::vector<uint64_t> FlightHashes(const BuildScene& build, const Flight& flight, int32_t threads) {
  render::SetRenderThreads(threads);
  frame_test::HeadlessScene scene(flight.width, flight.height, flight.fieldOfView);
  build(*scene.renderer);
  input::CameraState camera{flight.x, flight.y, 0.0f, flight.heading, flight.horizon};
  std::vector<uint64_t> hashes;
  for (int32_t n = 0; n < flight.frames; ++n) {
    if (n > 0) snapshot::StepCamera(camera, flight.dx, flight.dy, flight.dHeading);
    const uint32_t* page = scene.Shoot(camera.x, camera.y, camera.heading, camera.horizon);
    hashes.push_back(snapshot::HashPage(page, flight.width, flight.height));
  }
  return hashes;
}

void ExpectSamePagesOnEveryThreadCount(const BuildScene& build, const std::vector<Flight>& flights) {
  for (const Flight& flight : flights) {
    const std::vector<uint64_t> oneThread = FlightHashes(build, flight, 1);
    for (const int32_t threads : {2, 3, 8, 15}) {
      const std::vector<uint64_t> hashes = FlightHashes(build, flight, threads);
      for (std::size_t n = 0; n < hashes.size(); ++n) {
        ASSERT_EQ(hashes[n], oneThread[n]) << flight.name << ", frame " << n + 1 << ", " << threads << " threads";
      }
    }
  }
}

// Quadrant limits, headings through all four quadrants, the sun and the map's seams.
TEST(ThreadCountTest, FlightsOverRollingTerrain) {
  ExpectSamePagesOnEveryThreadCount([](terrain::TerrainRenderer& r) { frame_test::BuildRollingTerrain(r, 512, 512); },
                                    {
                                        {"along_the_limit", 5555.5f, 5444.4f, 0.7853982f, 340, 3.5, -2.25, 0.0, 150},
                                        {"turning_round", 5300.0f, 5300.0f, -3.1f, 300, -1.5, 4.25, 0.0421, 150},
                                        {"limit_3pi_4_high", 5200.5f, 5100.5f, 2.3561945f, 480, 0.5, 0.5, 0.0, 100},
                                    });
}

// Steep and hidden spans everywhere; a low horizon puts cliffs right in front of the eye.
TEST(ThreadCountTest, FlightsOverRoughGround) {
  ExpectSamePagesOnEveryThreadCount([](terrain::TerrainRenderer& r) { frame_test::BuildRoughTerrain(r, 256, 256); },
                                    {
                                        {"cliffs_low", 5010.0f, 5100.0f, 2.5f, 240, -3.0, 2.0, 0.11, 150},
                                        {"fast", 5100.5f, 5200.25f, -0.3f, 340, 12.5, -7.75, 0.0625, 150},
                                        {"high_quadrant_steps", 5180.0f, 5200.0f, -2.0f, 479, 1.0, 1.0, 0.7853982, 100},
                                    });
}

// The generator's coasts, mountains and valleys, as the viewer flies over them.
void BuildGeneratedTerrain(terrain::TerrainRenderer& r, const generator::MapImages& map) {
  frame_test::BuildTerrain(
      r, map.width, map.height, [&](int32_t x, int32_t y) { return map.heights[y * map.width + x]; },
      [&](int32_t x, int32_t y) {
        const uint8_t* bgr = &map.bgr[3 * (y * map.width + x)];
        return uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0];
      });
}

TEST(ThreadCountTest, FlightsOverGeneratedTerrain) {
  const generator::MapImages map = generator::GenerateTerrain(512, 512, 7);
  const auto build = [&](terrain::TerrainRenderer& r) { BuildGeneratedTerrain(r, map); };
  ExpectSamePagesOnEveryThreadCount(build, {
                                               {"readme_like", 5200.0f, 5200.0f, -3.14159f, 340, 2.0, 1.0, 0.003, 200},
                                               {"low_and_turning", 6000.0f, 7000.0f, 1.5707964f, 241, 17.0, -3.0, -0.02, 100},
                                               {"limit_minus_pi_4", 5300.0f, 5300.0f, -0.7853982f, 300, -1.5, 4.25, 0.0, 100},
                                           });
}

}  // namespace

namespace {

// The sizes and fields of view of the golden frames: wider bands, the frame's right edge drawn to
// its last column, the tiles of wide views walked each along its own axis.
TEST(ThreadCountTest, FlightsAtOtherSizes) {
  const generator::MapImages map = generator::GenerateTerrain(512, 512, 7);
  ExpectSamePagesOnEveryThreadCount([&](terrain::TerrainRenderer& r) { BuildGeneratedTerrain(r, map); },
                                    {
                                        {"hd", 5200.0f, 5200.0f, -3.14159f, 340, 2.0, 1.0, 0.013, 30, 1280, 720},
                                        {"full_hd", 6000.0f, 7000.0f, 1.5707964f, 241, 17.0, -3.0, -0.02, 12,
                                         1920, 1080},
                                        {"ultra_wide_limit", 5555.5f, 5444.4f, 0.7853982f, 340, 3.5, -2.25, 0.0, 12,
                                         2560, 1080},
                                        {"fov120_turning", 5300.0f, 5300.0f, -3.1f, 300, -1.5, 4.25, 0.0421, 30,
                                         1280, 720, 120.0},
                                    });
  ExpectSamePagesOnEveryThreadCount([](terrain::TerrainRenderer& r) { frame_test::BuildRoughTerrain(r, 256, 256); },
                                    {
                                        {"rough_odd_width", 5010.0f, 5100.0f, 2.5f, 240, -3.0, 2.0, 0.11, 25, 1366,
                                         768},
                                    });
}

}  // namespace
