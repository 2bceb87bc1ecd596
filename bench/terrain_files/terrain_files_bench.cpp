// terrain_files_bench.cpp -- how long flyover-gen's work and LoadTerrain take per map size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "generator/generate_terrain.h"
#include "generator/write_terrain_pair.h"
#include "terrain/terrain_renderer.h"

namespace {

// Side of a square map, from the benchmark's argument.
int32_t Side(const benchmark::State& state) { return static_cast<int32_t>(state.range(0)); }

void BM_GenerateTerrain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(generator::GenerateTerrain(Side(state), Side(state), 1));
  state.SetItemsProcessed(state.iterations() * Side(state) * Side(state));
}
BENCHMARK(BM_GenerateTerrain)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime();

// A generated pair is written once per size into the temporary folder; each iteration loads it
// into a fresh renderer, as the program does at start.
void BM_LoadTerrain(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flyover-files-bench-" + std::to_string(Side(state)));
  std::string error;
  if (!generator::WriteTerrainPair(generator::GenerateTerrain(Side(state), Side(state), 1), dir, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    terrain::TerrainRenderer renderer;
    if (!renderer.LoadTerrain(dir)) state.SkipWithError(renderer.loadError.c_str());
  }
  state.SetBytesProcessed(state.iterations() * Side(state) * Side(state) * 4);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadTerrain)->Arg(2048)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

// An image of `side` x `side` pixels of zero, written as a sparse file: a header and a length.
bool WriteBlankImage(const std::filesystem::path& path, int32_t side, uint8_t type, uint8_t depth) {
  const auto lo = static_cast<char>(side & 0xff);
  const auto hi = static_cast<char>((side >> 8) & 0xff);
  const char header[18] = {0, 0, static_cast<char>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0, lo, hi, lo, hi,
                           static_cast<char>(depth), 0};
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.write(header, sizeof header)) return false;
  }
  std::error_code ec;
  std::filesystem::resize_file(path, 18 + uint64_t(side) * uint64_t(side) * (depth / 8), ec);
  return !ec;
}

// How long a load takes to give way: the stop is requested `delay` ms after the stage's progress
// text (2: the rows, 3: the coarse levels, 4: the render target), on another thread, as the
// window would; the time runs from the request to LoadTerrain's return.
void BM_StopDuringLoad(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const auto stage = static_cast<std::size_t>(state.range(1));
  const auto delay = std::chrono::milliseconds(state.range(2));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flyover-stop-bench-" + std::to_string(side));
  std::filesystem::create_directories(dir);
  if (!WriteBlankImage(dir / "height.tga", side, 3, 8) || !WriteBlankImage(dir / "albedo.tga", side, 2, 24)) {
    state.SkipWithError("cannot write the blank images");
    return;
  }
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    terrain::TerrainRenderer renderer;
    Clock::time_point requested;
    std::thread closer;
    std::size_t texts = 0;
    renderer.statusSink = [&](const char*) {
      if (++texts != stage) return;
      closer = std::thread([&] {
        std::this_thread::sleep_for(delay);
        requested = Clock::now();
        renderer.stopRequested = true;
      });
    };
    const bool loaded = renderer.LoadTerrain(dir);
    const Clock::time_point returned = Clock::now();
    if (closer.joinable()) closer.join();
    if (loaded) {
      state.SkipWithError("the load ended before the stop request");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(returned - requested).count());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StopDuringLoad)
    ->ArgNames({"side", "stage", "delay_ms"})
    ->Args({8192, 2, 10})
    ->Args({8192, 3, 1})
    ->Args({32768, 2, 100})
    ->Args({32768, 3, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
