// frame_bench.cpp -- how long a frame and each of its heavy passes take over the default terrain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/memory_display.h"
#include "generator/generate_terrain.h"
#include "generator/write_terrain_pair.h"
#include "render/column_span_writer.h"
#include "render/frame_driver.h"
#include "render/resolve.h"
#include "render/sky.h"
#include "render/view_setup.h"
#include "terrain/terrain_renderer.h"
#include "tools/snapshot/flight.h"

namespace {

// The flight of the frame-time measurement: from (5200, 5200) facing -x, 2 and 1 units and
// 0.003 radians a frame.
constexpr float kStartX = 5200.0f;
constexpr float kStartY = 5200.0f;
constexpr float kStartHeading = -3.14159f;
constexpr int32_t kStartHorizon = 340;

// The default terrain (2048 x 2048, seed 1), generated into a temporary folder and loaded with the
// system's own loader, once for every benchmark; and its 16-bit twin, the same landscape as 16-bit
// heights of 32 times its heights, stored straight into a pyramid of its own.
struct Scene {
  display::MemoryDisplay pages;
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<display::MemoryDisplay>> otherPages;  // per size
  display::MemoryDisplay twinPages;
  std::unique_ptr<terrain::TerrainRenderer> renderer = std::make_unique<terrain::TerrainRenderer>();
  std::unique_ptr<terrain::TerrainRenderer> twin = std::make_unique<terrain::TerrainRenderer>();

  Scene() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "flyover-bench-2048-seed1";
    const generator::MapImages images = generator::GenerateTerrain(2048, 2048, 1);
    std::string error;
    if (!generator::WriteTerrainPair(images, dir, error) || !renderer->LoadTerrain(dir) || !MakeTwin(images)) {
      std::fprintf(stderr, "flyover-bench: no terrain: %s%s\n", error.c_str(), renderer->loadError.c_str());
      std::exit(1);
    }
    for (const auto& [r, display] : {std::pair{renderer.get(), &pages}, std::pair{twin.get(), &twinPages}}) {
      r->tickCount = [] { return 0u; };
      r->display = &display->Get();
    }
    Restart();
  }

  bool MakeTwin(const generator::MapImages& images) {
    twin->mapWidth = images.width;
    twin->mapHeight = images.height;
    twin->fineHeights = true;
    if (!twin->AllocatePyramid()) return false;
    std::vector<uint16_t> heights(static_cast<std::size_t>(images.width));
    for (int32_t y = 0; y < images.height; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * images.width;
      for (int32_t x = 0; x < images.width; ++x) heights[x] = static_cast<uint16_t>(32 * images.heights[row + x]);
      twin->StoreFineRow(y, heights.data(), images.bgr.data() + 3 * row);
    }
    return twin->DeriveCoarseLevels() && twin->SetFrameSize(renderer->geometry.pageWidth, renderer->geometry.height);
  }

  terrain::TerrainRenderer& Of(int64_t heightBits) { return heightBits == 16 ? *twin : *renderer; }

  void Restart() {
    for (terrain::TerrainRenderer* r : {renderer.get(), twin.get()}) {
      r->camera = {kStartX, kStartY, 0.0f, kStartHeading, kStartHorizon};
    }
  }

  // Frames of r from now on are of width x height: its own classic pages, or the pages of that
  // size, made on first use; and the render target made for them now rather than in the first frame.
  void DrawAt(terrain::TerrainRenderer& r, int32_t width, int32_t height) {
    display::MemoryDisplay& classic = &r == twin.get() ? twinPages : pages;
    if (width == classic.Get().width && height == classic.Get().height) {
      r.display = &classic.Get();
    } else {
      std::unique_ptr<display::MemoryDisplay>& sized = otherPages[{width, height}];
      if (sized == nullptr) sized = std::make_unique<display::MemoryDisplay>(width, height);
      r.display = &sized->Get();
    }
    if (!r.SetFrameSize(width, height)) {
      std::fprintf(stderr, "flyover-bench: no memory for frames of %d x %d\n", width, height);
      std::exit(1);
    }
  }

  bool Frame(terrain::TerrainRenderer& r) {
    const bool drawn = render::RenderFrame(r);
    r.display->Flip();
    return drawn;
  }
};

Scene& GetScene() {
  static Scene scene;
  return scene;
}

// Whole frames along the flight, 300 of them as in the snapshot measurement, on `state.range(0)`
// threads, over the default terrain (`state.range(1)` 8) or its 16-bit twin (16), of
// state.range(2) x state.range(3) pixels; a longer run starts the flight again every 300 frames, so
// each run covers the same views.
void BM_RenderFrameFlight(benchmark::State& state) {
  Scene& scene = GetScene();
  terrain::TerrainRenderer& r = scene.Of(state.range(1));
  render::SetRenderThreads(static_cast<int32_t>(state.range(0)));
  scene.DrawAt(r, static_cast<int32_t>(state.range(2)), static_cast<int32_t>(state.range(3)));
  scene.Restart();
  int frame = 0;
  for (auto _ : state) {
    if (!scene.Frame(r)) state.SkipWithError("RenderFrame failed");
    if (++frame == 300) {
      frame = 0;
      scene.Restart();
    } else {
      snapshot::StepCamera(r.camera, 2.0, 1.0, 0.003);
    }
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrameFlight)
    ->ArgNames({"threads", "heights", "width", "height"})
    ->ArgsProduct({{1, 8}, {8, 16}, {640}, {480}})
    ->Args({1, 8, 1920, 1080})
    ->Args({8, 8, 1280, 720})
    ->Args({8, 8, 1920, 1080})
    ->Args({8, 8, 2560, 1440})
    ->Args({8, 8, 3840, 2160})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Every column raised from 0 to the top in steps of `state.range(0)` quarter rows, crossing rows
// part way as terrain spans do.
void BM_FillColumnSpan(benchmark::State& state) {
  Scene& scene = GetScene();
  scene.DrawAt(*scene.renderer, 640, 480);
  terrain::TerrainRenderer& r = *scene.renderer;
  const int32_t step = static_cast<int32_t>(state.range(0));
  int64_t calls = 0;
  for (auto _ : state) {
    std::fill(r.columnTop.begin(), r.columnTop.end(), 0);
    for (int32_t c = 0; c < r.geometry.width; ++c) {
      for (int32_t top = step; top < 1920 + step; top += step) {
        render::FillColumnSpan(r, c, 0x336699u + static_cast<uint32_t>(top), std::min(top, 1920));
        ++calls;
      }
    }
    benchmark::DoNotOptimize(r.frame.get());
  }
  state.SetItemsProcessed(calls);
}
BENCHMARK(BM_FillColumnSpan)->Arg(3)->Arg(13)->Arg(64)->Unit(benchmark::kMicrosecond);

// The sky over an empty frame, the most it ever has to fill.
void BM_DrawSky(benchmark::State& state) {
  Scene& scene = GetScene();
  scene.DrawAt(*scene.renderer, 640, 480);
  terrain::TerrainRenderer& r = *scene.renderer;
  scene.Restart();
  r.view = r.UpdateCamera(r.mapWidth, r.mapHeight);
  render::SetupView(r);
  for (auto _ : state) {
    std::fill(r.columnTop.begin(), r.columnTop.end(), 0);
    render::DrawSky(r);
    benchmark::DoNotOptimize(r.frame.get());
  }
}
BENCHMARK(BM_DrawSky)->Unit(benchmark::kMicrosecond);

void BM_ResolveFrame(benchmark::State& state) {
  Scene& scene = GetScene();
  scene.DrawAt(*scene.renderer, 640, 480);
  for (auto _ : state) {
    if (!render::ResolveFrame(*scene.renderer)) state.SkipWithError("ResolveFrame failed");
    benchmark::DoNotOptimize(scene.pages.Get().page0);
  }
  const terrain::FrameGeometry& geometry = scene.renderer->geometry;
  state.SetBytesProcessed(state.iterations() * int64_t{geometry.width} * geometry.height * 4);
}
BENCHMARK(BM_ResolveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
