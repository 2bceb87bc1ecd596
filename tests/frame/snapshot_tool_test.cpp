// snapshot_tool_test.cpp -- the snapshot tool's command line, its camera steps and its frame summary.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "camera_path/camera_path.h"
#include "input/angles.h"
#include "tools/snapshot/flight.h"
#include "tools/snapshot/frame_stats.h"
#include "tools/snapshot/page_image.h"
#include "tools/snapshot/progress_line.h"
#include "tools/snapshot/snapshot_options.h"

namespace {

using snapshot::Options;
using snapshot::ParseOptions;

// Puts a program name in front of the arguments, since ParseOptions takes an argc and argv pair
// whose first entry is not an option. The vector is taken by value, so the insertion leaves a
// caller's table row as it was. The result is true for the outcome kRun alone; anything else gives
// false, so a test of a refusal has to look at error as well.
bool Parse(std::vector<const char*> args, Options& options, std::string& error) {
  args.insert(args.begin(), "flyover-snapshot");
  const command_line::Parsed parsed = ParseOptions(static_cast<int>(args.size()), args.data(), options);
  error = parsed.error;
  return parsed.outcome == command_line::Outcome::kRun;
}

TEST(SnapshotOptionsTest, ReadsEveryFlag) {
  Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--terrain", "data", "--camera", "5200,5200.5,-3.14159,340", "--step", "2,1,0.003", "--frames",
                     "300", "--threads", "3", "--out", "a.png", "--json", "--hashes", "--size", "1920x1080",
                     "--fov", "90.5"},
                    o, error))
      << error;
  EXPECT_EQ(o.terrain, "data");
  EXPECT_EQ(o.x, 5200.0f);
  EXPECT_EQ(o.y, 5200.5f);
  // The text has to round to the same float as the literal, so the comparison can be exact.
  EXPECT_EQ(o.heading, -3.14159f);
  EXPECT_EQ(o.horizon, 340);
  EXPECT_EQ(o.stepX, 2.0);
  EXPECT_EQ(o.stepY, 1.0);
  // Steps are compared as doubles: 0.003 passed through a float on the way would come out as a
  // different double.
  EXPECT_EQ(o.stepHeading, 0.003);
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.out, "a.png");
  EXPECT_TRUE(o.json);
  EXPECT_TRUE(o.hashes);
  EXPECT_EQ(o.threads, 3);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_EQ(o.fieldOfView, 90.5);
}

TEST(SnapshotOptionsTest, DefaultsToOneFrameStandingStillWithoutPicture) {
  Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--terrain", "d", "--camera", "1,2,0,240"}, o, error)) << error;
  EXPECT_EQ(o.frames, 1);
  EXPECT_EQ(o.stepX, 0.0);
  EXPECT_TRUE(o.out.empty());
  EXPECT_FALSE(o.json);
  EXPECT_FALSE(o.hashes);
  // --threads itself refuses 0, so 0 can stand for a count that was not given.
  EXPECT_EQ(o.threads, 0);
  EXPECT_EQ(o.width, 640);  // the classic page
  EXPECT_EQ(o.height, 480);
  // This too lies outside what its flag takes, 20 to 120 degrees, so it cannot be confused with a
  // view asked for.
  EXPECT_EQ(o.fieldOfView, 0.0);
}

TEST(SnapshotOptionsTest, RejectsBadArgumentsWithAReason) {
  // Where a rule has a limit, the rows sit close to it: 239 and 481 for the horizon, 65 for the
  // threads, 63 and 7681 for the sides, 3.2 for a heading a little over pi. The reason is a
  // fragment of the message, so the rest of the wording may change without touching the table.
  const struct {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--camera", "1,2,0,340"}, "--terrain DIR is required"},
      {{"--terrain", "d"}, "--camera X,Y,HEADING,HORIZON or --path PATH is required"},
      {{"--terrain", "d", "--camera", "1,2,0"}, "--camera wants"},
      {{"--terrain", "d", "--camera", "1,2,0,340.5"}, "--camera wants"},
      {{"--terrain", "d", "--camera", "1,x,0,340"}, "--camera wants"},
      {{"--terrain", "d", "--camera", "1,2,nan,340"}, "--camera wants"},
      {{"--terrain", "d", "--camera", "1e30,2,0,340"}, "X and Y must lie"},
      {{"--terrain", "d", "--camera", "1,2,3.2,340"}, "HEADING must lie"},
      {{"--terrain", "d", "--camera", "1,2,0,239"}, "HORIZON must lie"},
      {{"--terrain", "d", "--camera", "1,2,0,481"}, "HORIZON must lie"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--step", "1,2"}, "--step wants"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--step", "1e9,0,0"}, "--step DX and DY must lie"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--frames", "0"}, "--frames wants"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--frames", "12x"}, "--frames wants"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--threads", "0"}, "--threads wants"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--threads", "65"}, "--threads wants"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--out", "a.jpg"}, "--out FILE must end in .ppm or .png"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--frames"}, "--frames needs a value"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--fast"}, "unknown option '--fast'"},
      {{"--terrain", "d", "--path", "p", "--camera", "1,2,0,340"}, "--path flies its own cameras"},
      {{"--terrain", "d", "--path", "p", "--frames", "3"}, "--path flies its own cameras"},
      {{"--terrain", "d", "--path", ""}, "--path wants a name"},
      {{"--terrain", "d", "--path", "p", "--video", "v.avi"}, "--video FILE must end in .mp4 or .mkv"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mp4", "--codec", "ffv1"}, "--codec ffv1 is written in Matroska"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mkv", "--codec", "vp9"}, "--codec wants h264 or ffv1"},
      {{"--terrain", "d", "--path", "p", "--codec", "ffv1"}, "--codec chooses the codec of a --video"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mp4", "--fps", "0"}, "--fps wants a whole number from 1 to 240"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mp4", "--fps", "241"}, "--fps wants"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mp4", "--quality", "52"}, "--quality wants a whole number from 0 to 51"},
      {{"--terrain", "d", "--path", "p", "--frames-out", "f", "--quality", "20"}, "--quality sets the quality of an H.264"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mkv", "--codec", "ffv1", "--quality", "2"}, "--quality sets"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mp4", "--frames-out", "f"}, "exclude each other"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--size", "1920"}, "--size '1920' is not of the form WxH"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--size", "63x480"}, "width 63 must be from 64 to 7680"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--size", "640x7681"}, "height 7681 must be from 64 to 7680"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mp4", "--size", "641x480"}, "an H.264 --video wants even sides"},
      {{"--terrain", "d", "--path", "p", "--video", "v.mp4", "--size", "640x481"}, "an H.264 --video wants even sides"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--fov", "19.9"}, "--fov wants degrees from 20 to 120"},
      {{"--terrain", "d", "--camera", "1,2,0,340", "--fov", "wide"}, "--fov wants degrees from 20 to 120"},
  };
  for (const auto& c : cases) {
    // Fresh options for each row, so that nothing read from one row can satisfy or upset the next.
    Options o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error)) << c.reason;
    // A false result could also come from some other refusal; the fragment pins down which rule
    // was broken.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(SnapshotOptionsTest, ReadsTheFilmFlags) {
  Options o;
  std::string error;
  // The codec ffv1 goes with an .mkv name here because the table above has it refused in an .mp4.
  ASSERT_TRUE(Parse({"--terrain", "d", "--path", "p.txt", "--video", "v.mkv", "--codec", "ffv1", "--fps", "24"}, o, error))
      << error;
  EXPECT_EQ(o.film.path, "p.txt");
  EXPECT_EQ(o.film.video, "v.mkv");
  EXPECT_EQ(o.film.codec, snapshot::VideoCodec::kFfv1);
  EXPECT_EQ(o.film.fps, 24);
  EXPECT_TRUE(o.film.Films());
  Options d;
  // Neither --codec nor --fps is given, so H.264 and 60 below are the defaults. Quality 0 is the
  // bottom of the range 0 to 51 and must be accepted like any other value in it.
  ASSERT_TRUE(Parse({"--terrain", "d", "--path", "p.txt", "--video", "v.mp4", "--quality", "0"}, d, error)) << error;
  EXPECT_EQ(d.film.codec, snapshot::VideoCodec::kH264);
  EXPECT_EQ(d.film.quality, 0);
  EXPECT_EQ(d.film.fps, 60);
  Options f;
  // Pictures can also be written of a stepped camera, so --frames-out has to work with no path at
  // all.
  ASSERT_TRUE(Parse({"--terrain", "d", "--camera", "1,2,0,340", "--frames", "5", "--frames-out", "pictures"}, f, error))
      << error;
  EXPECT_EQ(f.film.framesOut, "pictures");
  EXPECT_TRUE(f.film.path.empty());
}

// A path's frames cover its time at the frame rate: 60 s at 60 fps is 3600 frames, the first at
// the path's start; a path of one key frame is one frame.
TEST(FlightTest, APathIsFilmedOneFrameEachOneOverFpsFromItsStart) {
  // The key times start at 2, not at 0, so the count has to come from the duration: (62 - 2) x 60
  // = 3600 frames, where the end time alone would give 3720. At 7 frames a second the same 60 s
  // make 420.
  const camera_path::CameraPath sixty({{2.0, 5000.0f, 5000.0f, 0.0f, 340.0f, 0.0f}, {62.0, 5600.0f, 5000.0f, 0.0f, 340.0f, 0.0f}},
                                      2048, 2048);
  EXPECT_EQ(snapshot::PathFrameCount(sixty, 60), 3600);
  EXPECT_EQ(snapshot::PathFrameCount(sixty, 7), 420);
  // A single key lasts no time, and 0 s at any rate would be no frames; the count must still be
  // one.
  const camera_path::CameraPath still({{1.0, 5000.0f, 5000.0f, 0.0f, 340.0f, 0.0f}}, 1024, 1024);
  EXPECT_EQ(snapshot::PathFrameCount(still, 60), 1);

  Options options;
  options.film.fps = 60;
  // No frame count is set in the options, so the 3600 below comes from the path and the rate.
  const snapshot::Flight flight(options, sixty);
  EXPECT_EQ(flight.Frames(), 3600);
  input::CameraState camera{};
  flight.Place(0, 2048, 2048, camera);
  EXPECT_EQ(camera.x, 5000.0f);
  flight.Place(1800, 2048, 2048, camera);  // 30 s in, half way along the straight line
  // 5000 + 600 x 30 / 60 = 5300, with a little room for rounding in the interpolation.
  EXPECT_NEAR(camera.x, 5300.0f, 1e-3);
}

TEST(FlightTest, StepsInDoubleAndWrapsTheHeadingByWholeTurns) {
  input::CameraState camera{5000.0f, 5000.0f, 0.0f, 3.14f, 340};
  snapshot::StepCamera(camera, 2.0, 0.1, 0.003);  // past +pi
  EXPECT_EQ(camera.x, 5002.0f);
  EXPECT_EQ(camera.y, static_cast<float>(5000.0 + 0.1));
  // 3.14 + 0.003 = 3.143 is past pi. The expected heading repeats two roundings, first the sum to
  // float, then that sum less a whole turn, about -3.1402; rounding once could differ in the last
  // bit.
  const float unwrapped = static_cast<float>(double{3.14f} + 0.003);
  EXPECT_EQ(camera.heading, static_cast<float>(double{unwrapped} - 2.0 * double{input::kPi}));
  // A wrap that also took the lower limit itself would turn -pi into +pi here, though the camera
  // did not move.
  camera.heading = -input::kPi;
  snapshot::StepCamera(camera, 0.0, 0.0, 0.0);  // the limit itself stays
  EXPECT_EQ(camera.heading, -input::kPi);
  // -3.1416 - 0.5 = -3.6416 lies below -pi, and a whole turn more gives about 2.6416.
  snapshot::StepCamera(camera, 0.0, 0.0, -0.5);
  EXPECT_GT(camera.heading, 2.6f);
  EXPECT_LE(camera.heading, input::kPi);
}

// Redrawn in place at most ten times a second, with the time left from the rate so far, and
// nothing at all when standard error is not a terminal.
TEST(ProgressLineTest, ShowsTheShareDoneAndTheTimeLeft) {
  // The temporary file stands in for standard error and is deleted when it is closed.
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  snapshot::ProgressLine line(file, true, 3600);
  // The bar has 30 places: a quarter of them is 7.5, drawn as 7 marks. The time left is 15 s x
  // 2700 / 900 = 45 s.
  line.Show(900, 15.0);    // a quarter in 15 s: 45 s to go
  line.Show(901, 15.05);   // too soon to redraw
  line.Show(1800, 95.0);   // half in 95 s: 1:35 to go
  // This comes 0.01 s after the last drawing, which would be too soon for any count but the full
  // one.
  line.Show(3600, 95.01);  // the end is always shown
  line.Clear();
  // The silent line writes to the same file, so anything it printed would turn up at the end of
  // the text compared below.
  snapshot::ProgressLine silent(file, false, 10);
  silent.Show(5, 1.0);
  // Going from writing to reading on one stream needs a repositioning in between; this also starts
  // the reading at the first byte.
  std::rewind(file);
  std::string text;
  // The character is held as an int so that EOF stays distinct from a byte of 0xFF.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  const std::string quarter = "\r[#######.......................]  25% 900/3600 frames, 0:45 left ";
  const std::string half = "\r[###############...............]  50% 1800/3600 frames, 1:35 left ";
  const std::string done = "\r[##############################] 100% 3600/3600 frames, 0:00 left ";
  // Clearing blanks the line with 79 spaces, more than the longest line drawn above, and returns
  // the cursor to its start.
  EXPECT_EQ(text, quarter + half + done + "\r" + std::string(79, ' ') + "\r");
}

TEST(FrameStatsTest, MedianOfOddAndEvenCounts) {
  // The times are out of order on purpose: the median needs them sorted, 1, 3, 4.
  const snapshot::FrameStats odd = snapshot::SummariseFrames({4.0, 1.0, 3.0});
  EXPECT_EQ(odd.minMs, 1.0);
  EXPECT_EQ(odd.medianMs, 3.0);
  EXPECT_EQ(odd.maxMs, 4.0);
  // The rate comes from the mean and not the median: 3 frames in 8 ms are 375 a second.
  EXPECT_DOUBLE_EQ(odd.fps, 375.0);
  // With an even count the two middle times are averaged, (2 + 3) / 2.
  EXPECT_EQ(snapshot::SummariseFrames({4.0, 1.0, 3.0, 2.0}).medianMs, 2.5);
  // No frames at all must give 0, not a read from an empty list.
  EXPECT_EQ(snapshot::SummariseFrames({}).medianMs, 0.0);
}

TEST(PageImageTest, PpmStartsWithThePagesTopRow) {
  // Pages are stored bottom row first; a picture file starts with the top row.
  const uint32_t page[2 * 2] = {0x00010203, 0x00040506, 0x00A0B0C0, 0xFF102030};
  // The process id in the name keeps test processes running at the same time from writing over
  // each other's file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("flyover_page_image_test_" + std::to_string(getpid()) + ".ppm")).string();
  std::string error;
  ASSERT_TRUE(snapshot::WritePageImage(path, page, 2, 2, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed before its bytes are checked, so a failed comparison leaves no file behind.
  std::remove(path.c_str());
  const std::string header = "P6\n2 2\n255\n";
  // 2 x 2 pixels of 3 bytes make 12. The test stops here on a wrong size, since substr below
  // throws if the file is shorter than the header.
  ASSERT_EQ(bytes.size(), header.size() + 12);
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  const std::string pixels = bytes.substr(header.size());
  // The second row of the array comes first, each pixel as red, green, blue. The top byte is
  // dropped, which the 0xFF in the last pixel would show.
  EXPECT_EQ(pixels, std::string("\xA0\xB0\xC0\x10\x20\x30\x01\x02\x03\x04\x05\x06", 12));
}

TEST(PageImageTest, SaysWhyAFileCannotBeWritten) {
  const uint32_t page[1] = {0};
  std::string error;
  // The folder does not exist, so opening fails before any picture is written, and the message
  // must name the path.
  EXPECT_FALSE(snapshot::WritePageImage("/nonexistent-folder/x.png", page, 1, 1, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png: cannot open for writing"), std::string::npos) << error;
}

}  // namespace
