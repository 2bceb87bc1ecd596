// terrain_files_bench.cpp -- how long flyover-gen's work and LoadTerrain take per map size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "generate_terrain.h"
#include "write_terrain_pair.h"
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

}  // namespace

BENCHMARK_MAIN();
