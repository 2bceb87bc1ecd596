// start_view_test.cpp -- where the first frame is taken from: --camera, --at, the last view kept, or
// the classic start; and a georeference that does not fit left out.
#include "app/start_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "terrain/view_constants.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Checks how ResolveStart picks the first camera from the options, the places file and the terrain
// folder. SetUp lays down only the header of a height map, and tests add a georeference or a
// places file where they need one. Each call to Resolve reads the folders again with the options
// as they then stand, so one test can change a single input and watch the result move.
class StartViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("flyover-start-" + std::to_string(std::random_device{}()));
    options.terrain = root / "terrain";
    fs::create_directories(options.terrain);
    // A height map header alone: the size is what is read here.
    const uint8_t header[18] = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 8, 0};  // 512 x 256
    // The sizes are stored low byte first: 0 + 2 * 256 = 512 wide and 0 + 1 * 256 = 256 high.
    // Binary mode keeps the bytes as they are.
    std::ofstream(options.terrain / "height.tga", std::ios::binary).write(reinterpret_cast<const char*>(header), 18);
  }
  void TearDown() override { fs::remove_all(root); }

  // A lattice of one cell: 46 to 46.01 N, 7 to 7.02 E over a map of `width` x 256.
  void WriteGeoreference(int width) {
    std::ofstream(options.terrain / "georeference.txt")
        << "version 1\nsize " << width << " 256\ncell-metres 30\nheight-metres 10\nheight-zero-metres 0\n"
        << "sea-level-metres 0\nlattice 1\npoint 0 0 46 7\npoint " << width << " 0 46 7.02\npoint 0 256 46.01 7\n"
        << "point " << width << " 256 46.01 7.02\n";
  }

  StartView Resolve(bool expected = true) {
    StartView start;
    // Emptied first, so that a message from an earlier call in the same test cannot satisfy a
    // later check.
    error.clear();
    EXPECT_EQ(ResolveStart(options, root / "state" / "flyover", start, error), expected) << error;
    return start;
  }

  fs::path root;
  ViewerOptions options;
  std::string error;
};

TEST_F(StartViewTest, CameraWinsOverTheLastViewWhichWinsOverTheClassicStart) {
  const StartView classic = Resolve();
  EXPECT_EQ(classic.camera.x, 200.0f);
  EXPECT_EQ(classic.camera.heading, terrain::kInitialHeading);
  EXPECT_EQ(classic.camera.horizon, 340);
  ASSERT_TRUE(classic.placesFile.has_value());
  EXPECT_EQ(classic.placesFile->parent_path(), root / "state" / "flyover");

  Places places;
  places.last = input::CameraState{5600.5f, 5300.25f, 0.0f, 1.5f, 300, 400.0f};
  // Written to the very path the first call returned, which shows that reading and writing agree
  // on the file.
  ASSERT_TRUE(WritePlaces(*classic.placesFile, options.terrain, places, error)) << error;
  const StartView resumed = Resolve();
  EXPECT_EQ(resumed.camera.x, 5600.5f);
  EXPECT_EQ(resumed.camera.heightAboveGround, 400.0f);

  options.camera = command_line::CameraStart{1.0f, 2.0f, 0.5f, 250};
  const StartView told = Resolve();
  EXPECT_EQ(told.camera.x, 1.0f);
  EXPECT_EQ(told.camera.y, 2.0f);
  EXPECT_EQ(told.camera.heading, 0.5f);
  EXPECT_EQ(told.camera.horizon, 250);
  // The camera option carries no height, so 0 must stand here rather than the 400 of the kept
  // view.
  EXPECT_EQ(told.camera.heightAboveGround, 0.0f);
  EXPECT_TRUE(told.places.last.has_value()) << "the places are still there to fly back to";
}

TEST_F(StartViewTest, AtStartsAboveThePlaceOfAGeoreferencedTerrain) {
  // Latitude 46.005 is half of the 0.01 degrees north, so y is 128 of 256. Longitude 7.005 is a
  // quarter of the 0.02 degrees east, so x is 128 of 512.
  options.at = std::pair{46.005, 7.005};
  Resolve(false);
  EXPECT_NE(error.find("needs a terrain imported with its georeference"), std::string::npos) << error;

  WriteGeoreference(512);
  const StartView start = Resolve();
  EXPECT_NEAR(start.camera.x, 128.0f, 1e-3);
  EXPECT_NEAR(start.camera.y, 128.0f, 1e-3);
  EXPECT_EQ(start.camera.heading, terrain::kInitialHeading);
  ASSERT_TRUE(start.georeference.has_value());

  // A degree south of the lattice, which begins at 46.
  options.at = std::pair{45.0, 7.005};
  Resolve(false);
  EXPECT_NE(error.find("lies outside the terrain"), std::string::npos) << error;
}

TEST_F(StartViewTest, AGeoreferenceOfAnotherSizeIsLeftOut) {
  WriteGeoreference(1024);
  // The file says 1024 wide and the height map 512. That alone does not stop the start, but a
  // start by latitude and longitude then has nothing to go by and fails.
  EXPECT_FALSE(Resolve().georeference.has_value());
  options.at = std::pair{46.005, 7.005};
  Resolve(false);
}

}  // namespace
}  // namespace app
