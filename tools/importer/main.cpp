// main.cpp -- flyover-import: turns elevation data and pictures into a terrain for the viewer.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <new>
#include <string>

#include "dataset.h"
#include "generator/write_terrain_pair.h"
#include "georeference/georeference.h"
#include "import_options.h"
#include "import_terrain.h"

namespace {

// Call it only after a successful Run, which fills in the scale, the clipped count and the number
// of points.
void PrintSummary(const importer::ImportOptions& options, const importer::TerrainImport& import,
                  generator::HeightDepth depth, double seconds) {
  const importer::ImportSummary& summary = import.Summary();
  const importer::HeightScale& s = summary.scale;
  std::printf("flyover-import: %d x %d terrain in %s from %zu file%s, done in %.1f s\n", import.Width(),
              import.Height(), options.out.string().c_str(), summary.files, summary.files == 1 ? "" : "s", seconds);
  if (summary.cellMetres > 0.0) {
    std::printf("  map step %.4g m on the ground (%s)\n", summary.cellMetres, summary.srsName.c_str());
  } else {
    std::printf("  map step: one pixel of %s, which has no georeference\n", options.elevation.front().string().c_str());
  }
  // Stays empty when neither branch below applies, so the line printed after them simply leaves
  // the remark out.
  char scale[96] = "";
  if (summary.trueScale) {
    // The first format has no conversion for the factor; printf-style functions ignore surplus
    // arguments, so one call serves both texts.
    std::snprintf(scale, sizeof scale,
                  options.exaggerate == 1.0 ? " (true scale)" : " (true scale, exaggerated %.3g times)",
                  options.exaggerate);
  } else if (summary.exaggeration > 0.0) {
    // A 30 m map step with 10 m per height unit is reported as 3 times.
    std::snprintf(scale, sizeof scale, ", heights exaggerated %.3g times against the map step", summary.exaggeration);
  }
  std::printf("  %s: a height unit is %.4g m%s; height 7 is %.6g m; sea at and below %.6g m\n",
              generator::HeightFileName(depth), s.metresPerStep, scale, s.base, s.seaLevel);
  const double share = summary.points > 0 ? 100.0 * static_cast<double>(summary.clipped) / summary.points : 0.0;
  if (summary.clipped == 0) {
    std::printf("  no height clipped\n");
  } else {
    std::printf("  %.3g %% of the map held at the top height %g\n", share, double{s.top});
  }
}

void PrintWarnings(const importer::ImportSummary& summary) {
  // The margin keeps tiny differences quiet: 30 m data on a 29.8 m step is 1.007 and passes, while
  // a 20 m step gives 1.5 and warns.
  if (summary.enlargement > 1.01) {
    std::fprintf(stderr,
                 "flyover-import: warning: the map step is %.3g times finer than the data's own; the detail "
                 "between its points is interpolated\n",
                 summary.enlargement);
  }
  // The stretch of an 8-bit map holds its top thousandth at 255 by design.
  const double share = summary.points > 0 ? static_cast<double>(summary.clipped) / summary.points : 0.0;
  // At true scale a single clipped point warns. A stretched map expects a share near 0.001, so
  // 0.0012 stays silent and 0.002 warns.
  if (share > (summary.trueScale ? 0.0 : 0.0015)) {
    std::fprintf(stderr,
                 "flyover-import: warning: %.3g %% of the map is higher than the height map holds and is cut "
                 "flat at %g; a smaller --exaggerate keeps it\n",
                 100.0 * share, double{summary.scale.top});
  }
}

}  // namespace

int main(int argc, char** argv) {
  importer::ImportOptions options;
  const command_line::Parsed parsed = importer::ParseImportOptions(argc, argv, options);
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(importer::kProgram, parsed);

  std::string error;
  // Must come before the import, because Run keeps its working file in this folder.
  if (!generator::PrepareTerrainFolder(options.out, error)) {
    std::fprintf(stderr, "flyover-import: %s\n", error.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  // Has to run before Plan, which opens the elevation files.
  importer::StartGdal();
  command_line::ProgressBar progress(stderr, isatty(STDERR_FILENO) != 0);
  importer::TerrainImport import;
  const generator::HeightDepth depth =
      options.sixteenBits ? generator::HeightDepth::kSixteen : generator::HeightDepth::kEight;
  bool ok = false;
  try {
    if (import.Plan(options, error)) {
      generator::TerrainPairWriter writer(options.out, import.Width(), import.Height(), depth);
      // Run is reached only if the writer started. It hands over the bands one at a time, in order
      // and on this thread, so the writer needs no lock.
      ok = writer.Start(error) &&
           import.Run(
               progress, [&writer](generator::MapBand& band, std::string& why) { return writer.Write(band, why); },
               error);
      // The text exists only once Run has succeeded, so the side file is added here, ahead of
      // Finish.
      if (ok && !import.Summary().georeference.empty()) {
        writer.AddSideFile(georeference::kFileName, import.Summary().georeference);
      }
      ok = ok && writer.Finish(error);
    }
  } catch (const std::bad_alloc&) {
    error = "not enough memory for this terrain";
  }
  // Done on failure too, before any message, as the bar draws on the same stderr.
  progress.Finish();
  if (!ok) {
    std::fprintf(stderr, "flyover-import: %s\n", error.c_str());
    return 1;
  }
  PrintSummary(options, import, depth, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  PrintWarnings(import.Summary());
  return 0;
}
