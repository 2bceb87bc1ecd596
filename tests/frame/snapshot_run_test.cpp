// snapshot_run_test.cpp -- the flyover-snapshot program end to end: its output, its picture, its failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "generator/generate_terrain.h"
#include "generator/write_terrain_pair.h"
#include "headless_scene.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using frame_test::ProgramRun;
using frame_test::ReadFile;

// The binary PPM of a width x height page, top row first.
std::string Ppm(const uint32_t* page, int32_t width, int32_t height) {
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  // Row 0 of a page is its bottom row, while a PPM starts at the top, so the rows are taken from
  // the last to the first.
  for (int32_t row = height - 1; row >= 0; --row) {
    for (int32_t c = 0; c < width; ++c) {
      const uint32_t w = page[row * width + c];
      // Each cast keeps the low byte, so 0x00FF8040 becomes the bytes FF 80 40 and the top byte of
      // the word is dropped.
      ppm += {static_cast<char>(w >> 16), static_cast<char>(w >> 8), static_cast<char>(w)};
    }
  }
  return ppm;
}

class SnapshotRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // This has to succeed before any Snapshot call: the fixture has no other step that creates
    // Dir(), and the shell's output files go there.
    ASSERT_TRUE(generator::WriteTerrainPair(generator::GenerateTerrain(512, 256, 7), Dir() / "terrain", error)) << error;
  }

  // One folder per process: ctest runs the tests of this suite side by side.
  static fs::path Dir() { return fs::temp_directory_path() / ("flyover_snapshot_run_test_" + std::to_string(getpid())); }

  static void TearDownTestSuite() { fs::remove_all(Dir()); }

  // Each run overwrites the same two output files in Dir(), so runs within a process must follow
  // one another; the result holds its own copies of the text. The shell splits `args` at spaces.
  static ProgramRun Snapshot(const std::string& args) {
    return frame_test::RunCommand(std::string(FLYOVER_SNAPSHOT) + " " + args, Dir());
  }
};

TEST_F(SnapshotRunTest, WritesTheLastFrameTopRowFirstAndReportsItsTimes) {
  const fs::path picture = Dir() / "shot.ppm";
  // The three frames stand at x 5100, 5103, 5106 and y 5050, 5048, 5046, with the heading growing
  // by 0.5 each time.
  const ProgramRun run = Snapshot("--terrain " + (Dir() / "terrain").string() +
                           " --camera 5100,5050,0.4,330 --step 3,-2,0.5 --frames 3 --threads 3 --json --out " + picture.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* key : {"\"load_ms\"", "\"frames\": 3", "\"threads\": 3", "\"frame_ms_min\"", "\"frame_ms_median\"",
                          "\"frame_ms_max\""}) {
    EXPECT_NE(run.out.find(key), std::string::npos) << run.out;
  }
  EXPECT_EQ(run.out.front(), '{');

  // The same flight in this process: the third frame, at the stepped camera.
  frame_test::HeadlessScene scene;
  ASSERT_TRUE(scene.renderer->LoadTerrain(Dir() / "terrain")) << scene.renderer->loadError;
  // Each step adds in double and rounds back to float. Adding 1.0 once could round differently,
  // and the pictures are compared byte for byte.
  const float heading1 = static_cast<float>(double{0.4f} + 0.5);
  const float heading2 = static_cast<float>(double{heading1} + 0.5);
  // The first two pages are not compared, but the renderer carries state from frame to frame, so
  // the whole flight is repeated in order.
  scene.Shoot(5100.0f, 5050.0f, 0.4f, 330);
  scene.Shoot(5103.0f, 5048.0f, heading1, 330);
  const uint32_t* page = scene.Shoot(5106.0f, 5046.0f, heading2, 330);
  // A plain truth check, since EXPECT_EQ would print both pictures on failure, each with 921,600
  // bytes of pixels.
  EXPECT_TRUE(ReadFile(picture) == Ppm(page, 640, 480));
}

// --size and --fov draw the same page as the renderer does at that size, and --json says the size.
TEST_F(SnapshotRunTest, DrawsPagesOfTheSizeAndFieldOfViewAskedFor) {
  const fs::path picture = Dir() / "sized.ppm";
  // Both sides are odd and neither is a multiple of four, so a row length rounded anywhere would
  // shift the pixels. With no --frames or --step given, the picture must equal a first frame at
  // the starting camera.
  const ProgramRun run = Snapshot("--terrain " + (Dir() / "terrain").string() +
                                  " --camera 5100,5050,0.4,330 --size 97x65 --fov 100 --json --out " + picture.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"width\": 97, \"height\": 65"), std::string::npos) << run.out;

  frame_test::HeadlessScene scene(97, 65, 100.0);
  ASSERT_TRUE(scene.renderer->LoadTerrain(Dir() / "terrain")) << scene.renderer->loadError;
  const uint32_t* page = scene.Shoot(5100.0f, 5050.0f, 0.4f, 330);
  EXPECT_TRUE(ReadFile(picture) == Ppm(page, 97, 65));
}

TEST_F(SnapshotRunTest, FailsWithOneLineOfReasonOnAMissingTerrainOrABadArgument) {
  const ProgramRun missing = Snapshot("--terrain " + (Dir() / "nowhere").string() + " --camera 5100,5050,0,340");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_EQ(missing.err, "height.tga: not found\n");  // the load error once, not repeated
  EXPECT_TRUE(missing.out.empty());

  // The terrain is the good one and the camera has three numbers instead of four, so the message
  // must come from the argument.
  const ProgramRun bad = Snapshot("--terrain " + (Dir() / "terrain").string() + " --camera 5100,5050,0");
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("--camera wants"), std::string::npos) << bad.err;
  EXPECT_TRUE(bad.out.empty());
}

// The picture's path is checked before the load and the frames, which may take minutes.
TEST_F(SnapshotRunTest, RefusesAnUnwritablePictureBeforeDrawing) {
  const fs::path cases = Dir() / "unwritable";
  fs::create_directories(cases / "folder.png");
  std::ofstream(cases / "plain") << "a file, not a folder";
  ASSERT_EQ(mkfifo((cases / "fifo.png").c_str(), 0600), 0);  // writing would wait for a reader
  // In turn: a parent folder that does not exist, a folder bearing the picture's name, a plain
  // file used as a folder, and a pipe.
  for (const fs::path& out : {cases / "missing" / "shot.png", cases / "folder.png", cases / "plain" / "shot.ppm",
                              cases / "fifo.png"}) {
    const ProgramRun run = Snapshot("--terrain " + (Dir() / "terrain").string() +
                                    " --camera 5100,5050,0,340 --frames 1000 --out " + out.string());
    EXPECT_NE(run.exitCode, 0) << out;
    EXPECT_TRUE(run.out.empty()) << out << ": frames were drawn first:\n" << run.out;
    EXPECT_TRUE(run.err.starts_with("flyover-snapshot: " + out.string() + ": ")) << run.err;
    // The first newline must be the last character, which means exactly one line. Without a
    // newline, find returns npos and the check fails; empty text is already caught by the prefix
    // check above.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// Here the picture's path is writable and the load is what fails, so testing the path beforehand
// must neither leave a new file behind nor truncate an existing one.
TEST_F(SnapshotRunTest, AFailedRunCreatesNoPictureAndLeavesAnOldOneAsItWas) {
  const fs::path fresh = Dir() / "fresh.png";
  const fs::path old = Dir() / "old.ppm";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the program starts.
  std::ofstream(old) << "the picture of an earlier run";
  for (const fs::path& out : {fresh, old}) {
    const ProgramRun run = Snapshot("--terrain " + (Dir() / "nowhere").string() + " --camera 5100,5050,0,340 --out " +
                                    out.string());
    EXPECT_NE(run.exitCode, 0) << out;
  }
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_EQ(ReadFile(old), "the picture of an earlier run");
}

}  // namespace
