// fuzz_regression_test.cpp -- replays the fuzzer's seeds and findings through LoadTerrain.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fuzz_input.h"
#include "tga_fixture.h"

namespace loader_test {
namespace {

// Replays saved fuzzer inputs from two sibling folders: each file is expanded into map files,
// written to one shared temporary folder and loaded by a fresh renderer. A load must either
// succeed or leave a reason, and at least one must succeed.
std::vector<std::filesystem::path> SavedInputs() {
  std::vector<std::filesystem::path> inputs;
  const std::filesystem::path fuzzDir = std::filesystem::path(FLYOVER_FUZZ_REGRESSIONS).parent_path();
  for (const char* folder : {"corpus", "regressions"}) {
    for (const auto& entry : std::filesystem::directory_iterator(fuzzDir / folder)) {
      if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") inputs.push_back(entry.path());
    }
  }
  return inputs;
}

TEST(FuzzRegressions, EverySavedInputLoadsOrSaysWhyNot) {
  const std::vector<std::filesystem::path> inputs = SavedInputs();
  // With no inputs the loop would check nothing, so an empty list fails here.
  ASSERT_FALSE(inputs.empty());
  TempDir dir;
  int loads = 0;
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(fuzz::WriteMapFiles(dir.Path(), fuzz::ExpandFuzzInput(data.data(), data.size())));
    terrain::TerrainRenderer r;
    testing::internal::CaptureStderr();
    const bool loaded = r.LoadTerrain(dir.Path());
    testing::internal::GetCapturedStderr();
    // Holds only when exactly one is true: the map loaded, or an error was set. A silent failure
    // and a success with an error both fail.
    EXPECT_NE(loaded, !r.loadError.empty()) << r.loadError;
    if (loaded) {
      EXPECT_NE(r.frame, nullptr);
      ++loads;
    }
  }
  // The seeds include whole valid maps, so the replay reaches every stage of loading.
  EXPECT_GT(loads, 0);
}

}  // namespace
}  // namespace loader_test
