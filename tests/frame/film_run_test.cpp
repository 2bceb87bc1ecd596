// film_run_test.cpp -- flyover-snapshot filming a camera path: a video that players open, lossless
// frames that are exactly the pages of the path's cameras, and no file under the final name when
// a run is stopped or fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "camera_path/camera_path.h"
#include "camera_path/camera_pose.h"
#include "camera_path/path_file.h"
#include "generator/generate_terrain.h"
#include "generator/write_terrain_pair.h"
#include "headless_scene.h"
#include "program_run.h"
#include "render/frame_driver.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using camera_path::KeyFrame;
using frame_test::ProgramRun;
using frame_test::ReadFile;

class FilmRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(generator::WriteTerrainPair(generator::GenerateTerrain(512, 256, 7), Terrain(), error)) << error;
  }
  static void TearDownTestSuite() { fs::remove_all(Dir()); }

  // One folder per process: ctest runs the tests of this suite side by side.
  static fs::path Dir() { return fs::temp_directory_path() / ("flyover_film_run_test_" + std::to_string(getpid())); }
  static fs::path Terrain() { return Dir() / "terrain"; }

  static fs::path WritePath(const std::string& name, const std::vector<KeyFrame>& keys) {
    const fs::path file = Dir() / name;
    std::ofstream(file) << camera_path::FormatPath(keys);
    return file;
  }

  static ProgramRun Snapshot(const std::string& args, const std::string& before = "") {
    return frame_test::RunCommand(before + std::string(FLYOVER_SNAPSHOT) + " --terrain " + Terrain().string() + " " + args,
                                  Dir());
  }

  // The frames of a video or a picture sequence as ffmpeg decodes them: BGR0 words, top row first.
  static std::vector<uint32_t> Decode(const std::string& input) {
    const fs::path raw = Dir() / "decoded.raw";
    const ProgramRun run = frame_test::RunCommand(
        "ffmpeg -nostdin -v error -y -i " + input + " -f rawvideo -pix_fmt bgr0 " + raw.string(), Dir());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = ReadFile(raw);
    std::vector<uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
  }

  // Whatever in the folder is not the terrain, a path or the caught outputs.
  static std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name != "terrain" && !name.ends_with(".txt") && name != "decoded.raw") names.push_back(name);
    }
    return names;
  }
};

const std::vector<KeyFrame> kShortPath = {{0.0, 5100.0f, 5050.0f, 0.4f, 330.0f, 0.0f},
                                          {0.5, 5140.0f, 5070.0f, 0.6f, 340.0f, 0.0f}};

TEST_F(FilmRunTest, AnH264VideoOfAShortPathDecodesWithItsFrameCountSizeAndRate) {
  const fs::path folder = Dir() / "h264";
  fs::create_directories(folder);
  const fs::path video = folder / "flight.mp4";
  const ProgramRun run =
      Snapshot("--path " + WritePath("short.txt", kShortPath).string() + " --fps 24 --json --video " + video.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"frames\": 12"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"draw_s\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"write_s\""), std::string::npos) << run.out;

  const ProgramRun probe = frame_test::RunCommand(
      "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
      "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames -of default=noprint_wrappers=1 " +
          video.string(),
      Dir());
  ASSERT_EQ(probe.exitCode, 0) << probe.err;
  for (const char* line : {"codec_name=h264\n", "pix_fmt=yuv420p\n", "width=640\n", "height=480\n",
                           "r_frame_rate=24/1\n", "nb_read_frames=12\n"}) {
    EXPECT_NE(probe.out.find(line), std::string::npos) << line << " in\n" << probe.out;
  }
  EXPECT_EQ(Leftovers(folder), std::vector<std::string>{"flight.mp4"});
}

uint32_t filmTick = 0;

// A path across the map's edge (the map is 512 wide: x 5512 is x 5000) with a turn and a climb
// from the classic eye: the lossless video and the picture sequence both hold exactly the pages
// that the same cameras draw, flown in the same order with the viewer's eye, which follows its
// eased ground frame by frame at the film's rate.
TEST_F(FilmRunTest, LosslessFramesAreExactlyThePagesOfThePathsCameras) {
  const std::vector<KeyFrame> keys = {{0.0, 5490.0f, 5060.0f, 0.1f, 330.0f, 0.0f},
                                      {0.2, 5505.0f, 5061.0f, 0.3f, 335.0f, 120.0f},
                                      {0.4, 5006.0f, 5064.0f, 0.6f, 350.0f, 90.0f}};
  const fs::path path = WritePath("edge.txt", keys);
  const fs::path video = Dir() / "lossless.mkv";
  const fs::path pictures = Dir() / "pictures";
  ProgramRun run = Snapshot("--path " + path.string() + " --fps 10 --video " + video.string() + " --codec ffv1");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  run = Snapshot("--path " + path.string() + " --fps 10 --frames-out " + pictures.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(fs::exists(pictures / ("frame-00000" + std::to_string(n) + ".png"))) << n;
  EXPECT_FALSE(fs::exists(pictures / "frame-000005.png"));

  frame_test::HeadlessScene scene;
  terrain::TerrainRenderer& renderer = *scene.renderer;
  ASSERT_TRUE(renderer.LoadTerrain(Terrain())) << renderer.loadError;
  renderer.tickCount = [] { return filmTick; };
  const camera_path::CameraPath playback(keys, renderer.mapWidth, renderer.mapHeight);
  std::vector<uint32_t> expected;
  for (int n = 0; n < 4; ++n) {
    filmTick = static_cast<uint32_t>(n * 100);  // 10 frames a second
    camera_path::PlaceCamera(playback.At(n / 10.0), renderer.mapWidth, renderer.mapHeight, renderer.camera);
    ASSERT_TRUE(render::RenderFrame(renderer));
    scene.pages.Get().Flip();
    const uint32_t* page = scene.pages.Get().PageOnScreen();
    for (int row = 479; row >= 0; --row) expected.insert(expected.end(), page + row * 640, page + row * 640 + 640);
  }
  EXPECT_GT(renderer.view.heightAboveGround, 0.0f) << "the path was to climb";
  for (const std::string& input : {video.string(), (pictures / "frame-%06d.png").string()}) {
    const std::vector<uint32_t> decoded = Decode(input);
    ASSERT_EQ(decoded.size(), expected.size()) << input;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) differing += (decoded[i] & 0xFFFFFF) != (expected[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0u) << input;
  }
}

TEST_F(FilmRunTest, ABadPathFileIsRefusedWithItsLineAndExitCode2BeforeDrawing) {
  const fs::path bad = Dir() / "bad.txt";
  std::ofstream(bad) << "flyover-path 1\n2 5000 5000 0 340 0\n1 5000 5000 0 340 0\n";
  const fs::path video = Dir() / "never.mp4";
  const ProgramRun run = Snapshot("--path " + bad.string() + " --video " + video.string());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "flyover-snapshot: " + bad.string() + ":3: time 1 is not after the time 2 of line 2\n");
  EXPECT_TRUE(run.out.empty());
  EXPECT_FALSE(fs::exists(video));
}

// A missing folder, a file size limit (as a full disk fails the writes) and Ctrl+C: exit code 1
// with the reason, and neither the video nor its temporary file left behind.
TEST_F(FilmRunTest, AStoppedOrFailedRenderLeavesNoFileUnderTheFinalName) {
  const fs::path folder = Dir() / "failures";
  fs::create_directories(folder);
  const fs::path path = WritePath("long.txt", {{0.0, 5100.0f, 5050.0f, 0.4f, 330.0f, 0.0f},
                                               {100.0, 9100.0f, 5050.0f, 0.4f, 330.0f, 0.0f}});

  const fs::path nowhere = folder / "missing" / "flight.mp4";
  const ProgramRun missing = Snapshot("--path " + path.string() + " --video " + nowhere.string());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.starts_with("flyover-snapshot: " + nowhere.string() + ": ")) << missing.err;
  EXPECT_TRUE(missing.out.empty());

  const fs::path full = folder / "full.mp4";
  const ProgramRun limited =
      Snapshot("--path " + WritePath("two.txt", {{0.0, 5100.0f, 5050.0f, 0.4f, 330.0f, 0.0f},
                                                 {2.0, 5300.0f, 5050.0f, 0.4f, 330.0f, 0.0f}})
                       .string() +
                   " --fps 24 --video " + full.string(),
               "ulimit -f 40; exec ");
  EXPECT_EQ(limited.exitCode, 1);
  EXPECT_NE(limited.err.find(full.string() + ": writing failed: File too large"), std::string::npos) << limited.err;
  EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});

  // Ctrl+C once the video has been started: 100 s of path are far more frames than it draws
  // before the signal arrives.
  const fs::path stopped = folder / "stopped.mp4";
  const fs::path err = Dir() / "stopped-stderr.txt";
  const std::string terrain = Terrain().string();
  const std::string pathName = path.string();
  const std::string video = stopped.string();
  const char* argv[] = {FLYOVER_SNAPSHOT, "--terrain", terrain.c_str(), "--path", pathName.c_str(), "--video",
                        video.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, FLYOVER_SNAPSHOT, &actions, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  const fs::path partial = video + ".partial-" + std::to_string(child);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(partial) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(fs::exists(partial)) << "the video was never started";
  kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(err), "flyover-snapshot: stopped by a signal\n");
  EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
}

}  // namespace
