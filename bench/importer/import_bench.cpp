// import_bench.cpp -- how long flyover-import takes from a 3601 x 3601 SRTM tile to written files.
#include <benchmark/benchmark.h>

#include <string>

#include "command_line/progress_bar.h"
#include "dataset.h"
#include "generator/write_terrain_pair.h"
#include "import_terrain.h"
#include "synthetic_sources.h"

namespace {

// The tests' synthetic tile, with its sea edge and its void, written once; each iteration is one
// whole run of the tool's work with the default edge blend, into the 16-bit or the 8-bit map.
void BM_ImportSrtmTile(benchmark::State& state) {
  importer::StartGdal();
  const importer_test::TempDir dir;
  importer::ImportOptions options;
  options.elevation = {importer_test::WriteTile(dir.Path(), 46, 7, 3601, "hgt")};
  options.out = dir.Path() / "terrain";
  options.width = options.height = static_cast<int32_t>(state.range(0));
  options.sixteenBits = state.range(1) == 16;
  const generator::HeightDepth depth =
      options.sixteenBits ? generator::HeightDepth::kSixteen : generator::HeightDepth::kEight;
  command_line::ProgressBar quiet(stderr, false);
  for (auto _ : state) {
    importer::TerrainImport import;
    std::string error;
    bool ok = generator::PrepareTerrainFolder(options.out, error) && import.Plan(options, error);
    generator::TerrainPairWriter writer(options.out, import.Width(), import.Height(), depth);
    ok = ok && writer.Start(error) &&
         import.Run(
             quiet, [&writer](generator::MapBand& band, std::string& why) { return writer.Write(band, why); }, error) &&
         writer.Finish(error);
    if (!ok) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_ImportSrtmTile)->Args({2048, 16})->Args({2048, 8})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
