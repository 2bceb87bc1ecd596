// load_terrain_fuzzer.cpp -- libFuzzer target: any pair of map files loads or fails, never worse.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_input.h"
#include "terrain/terrain_renderer.h"

namespace {

// One private folder per fuzzing process, so nothing lands in the working directory.
const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "flyover-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!fuzz::WriteMapFiles(ScratchDir(), fuzz::ExpandFuzzInput(data, size))) std::abort();
  terrain::TerrainRenderer renderer;
  const bool loaded = renderer.LoadTerrain(ScratchDir());
  // A failure always says why; a success leaves a usable map.
  if (loaded == !renderer.loadError.empty()) std::abort();
  if (loaded && (renderer.mapWidth <= 0 || renderer.mapWidth % 256 != 0 || !renderer.frame)) std::abort();
  return 0;
}
