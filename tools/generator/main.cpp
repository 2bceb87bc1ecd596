// main.cpp -- flyover-gen: writes a seamless terrain for the viewer, band by band.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "command_line/progress_bar.h"
#include "generator/generate_terrain.h"
#include "generator/write_terrain_pair.h"
#include "generator_options.h"
#include "platform/program.h"
#include "platform/utf8_path.h"

// Takes the generator from its arguments to finished files. GenerateBands hands over the map one
// band at a time and each goes straight to the writer, so no whole map is held here. The steps
// share `error`, which the first one to fail fills in. Standard output gets a single line, built
// up stage by stage, while the bar and the error messages go to standard error.
int platform::ProgramMain(int argc, char** argv) {
  generator::GeneratorOptions options;
  const command_line::Parsed parsed = generator::ParseOptions(argc, argv, options);
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(generator::kProgram, parsed);

  std::string error;
  // Comes before the generation, so that an unusable folder is reported at once and not after the
  // work.
  if (!generator::PrepareTerrainFolder(options.out, error)) {
    std::fprintf(stderr, "flyover-gen: %s\n", error.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  const generator::HeightDepth depth =
      options.sixteenBits ? generator::HeightDepth::kSixteen : generator::HeightDepth::kEight;
  generator::TerrainPairWriter writer(options.out, options.width, options.height, depth);
  // One progress line on standard output, completed stage by stage; a bar on a terminal.
  std::printf("flyover-gen: %d x %d, seed %llu:", options.width, options.height,
              static_cast<unsigned long long>(options.seed));
  // The line has no newline yet and would otherwise sit in the buffer.
  std::fflush(stdout);
  command_line::ProgressBar bar(stderr, isatty(STDERR_FILENO) != 0);
  std::string stage;
  const auto progress = [&](const char* name, double done) {
    // Called many times within a stage; the name is printed only when it changes, after the bar
    // has been ended.
    if (stage != name) {
      stage = name;
      bar.Finish();
      std::printf(" %s", name);
      std::fflush(stdout);
    }
    bar.Show(done, name);
    return true;
  };
  // The chain stops at the first failure, so Finish runs only once the bands have all been
  // written. `progress` returns true and merely names the last stage here.
  const bool written = writer.Start(error) &&
                       generator::GenerateBands(
                           options.width, options.height, options.seed, options.sixteenBits,
                           [&](generator::MapBand& band) { return writer.Write(band, error); }, progress) &&
                       progress("files", 1.0) && writer.Finish(error);
  bar.Finish();
  if (!written) {
    // Ends the open progress line before the message.
    std::printf("\n");
    std::fprintf(stderr, "flyover-gen: %s\n", error.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(", done in %.1f s: %s\n", seconds, platform::Utf8Of(options.out / generator::HeightFileName(depth)).c_str());
  return 0;
}
