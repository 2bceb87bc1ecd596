// import_bench.cpp -- how long flyover-import takes from a 3601 x 3601 SRTM tile to written files.
#include <benchmark/benchmark.h>

#include <string>

#include "dataset.h"
#include "import_terrain.h"
#include "progress_bar.h"
#include "synthetic_sources.h"
#include "generator/write_terrain_pair.h"

namespace {

// The tests' synthetic tile, with its sea edge and its void, written once; each iteration is one
// whole run of the tool's work with the default edge blend.
void BM_ImportSrtmTile(benchmark::State& state) {
  importer::StartGdal();
  const importer_test::TempDir dir;
  importer::ImportOptions options;
  options.elevation = importer_test::WriteTile(dir.Path(), 46, 7, 3601, "hgt");
  options.out = dir.Path() / "terrain";
  options.width = options.height = static_cast<int32_t>(state.range(0));
  importer::ProgressBar quiet(stderr, false);
  for (auto _ : state) {
    generator::MapImages images;
    importer::ImportSummary summary;
    std::string error;
    if (!importer::ImportTerrain(options, quiet, images, summary, error) ||
        !generator::WriteTerrainPair(images, options.out, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_ImportSrtmTile)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
