// main.cpp -- flyover-gen: writes a seamless default terrain for the viewer.
#include <chrono>
#include <cstdio>
#include <string>

#include "generator/generate_terrain.h"
#include "generator_options.h"
#include "generator/write_terrain_pair.h"

int main(int argc, char** argv) {
  generator::GeneratorOptions options;
  const command_line::Parsed parsed = generator::ParseOptions(argc, argv, options);
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(generator::kProgram, parsed);

  std::string error;
  if (!generator::PrepareTerrainFolder(options.out, error)) {
    std::fprintf(stderr, "flyover-gen: %s\n", error.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  // One progress line, completed stage by stage.
  std::printf("flyover-gen: %d x %d, seed %llu:", options.width, options.height,
              static_cast<unsigned long long>(options.seed));
  std::fflush(stdout);
  const auto stage = [](const char* name) {
    std::printf(" %s", name);
    std::fflush(stdout);
    return true;
  };
  const generator::MapImages images = generator::GenerateTerrain(options.width, options.height, options.seed, stage);
  stage("files");
  if (!generator::WriteTerrainPair(images, options.out, error)) {
    std::printf("\n");
    std::fprintf(stderr, "flyover-gen: %s\n", error.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(", done in %.1f s: %s\n", seconds, (options.out / "height.tga").string().c_str());
  return 0;
}
