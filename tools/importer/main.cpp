// main.cpp -- flyover-import: turns elevation data and pictures into a terrain for the viewer.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <new>
#include <string>

#include "dataset.h"
#include "import_options.h"
#include "import_terrain.h"
#include "generator/write_terrain_pair.h"

namespace {

void PrintSummary(const importer::ImportOptions& options, const generator::MapImages& images,
                  const importer::ImportSummary& summary, double seconds) {
  const importer::HeightScale& s = summary.scale;
  std::printf("flyover-import: %d x %d terrain in %s, done in %.1f s\n", images.width, images.height,
              options.out.string().c_str(), seconds);
  std::printf("  height step %.3g m: height 7 is %.6g m, 255 is %.6g m and above; sea at and below %.6g m\n",
              s.metresPerStep, s.base, s.base + s.metresPerStep * (255 - 7), s.seaLevel);
  if (summary.exaggeration > 0.0) {
    std::printf("  map step %.3g m, so heights are exaggerated %.3g times\n", summary.grid.CellMetres(),
                summary.exaggeration);
  } else {
    std::printf("  map step: one pixel of %s, which has no georeference\n", options.elevation.string().c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  importer::ImportOptions options;
  const command_line::Parsed parsed = importer::ParseImportOptions(argc, argv, options);
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(importer::kProgram, parsed);

  std::string error;
  if (!generator::PrepareTerrainFolder(options.out, error)) {
    std::fprintf(stderr, "flyover-import: %s\n", error.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  importer::StartGdal();
  importer::ProgressBar progress(stderr, isatty(STDERR_FILENO) != 0);
  generator::MapImages images;
  importer::ImportSummary summary;
  bool ok = false;
  try {
    ok = importer::ImportTerrain(options, progress, images, summary, error) &&
         generator::WriteTerrainPair(images, options.out, error);
  } catch (const std::bad_alloc&) {
    // A large --size asks for several bytes per map point at each stage.
    error = "not enough memory for this terrain size; try a smaller --size";
  }
  progress.Finish();
  if (!ok) {
    std::fprintf(stderr, "flyover-import: %s\n", error.c_str());
    return 1;
  }
  PrintSummary(options, images, summary,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}
