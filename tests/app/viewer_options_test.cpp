// viewer_options_test.cpp -- flyover's command line, and where --default keeps its terrain.
#include <gtest/gtest.h>

#include <vector>

#include "app/viewer_options.h"

namespace app {
namespace {

using command_line::Outcome;

// Feeds argument lists to ParseViewerOptions and checks the options it fills in, its outcome and
// the exact words of its errors. This helper puts the program name in front, as main would receive
// it, so the tests list just what a user types. A fresh ViewerOptions goes with nearly every call,
// because the parser writes into the object it is given and values from one command line would
// otherwise carry over to the next.
command_line::Parsed Parse(std::vector<const char*> args, ViewerOptions& options) {
  args.insert(args.begin(), "flyover");
  return ParseViewerOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(ViewerOptions, NoArgumentsFlyOverTheCurrentFolderAsBefore) {
  ViewerOptions options;
  ASSERT_EQ(Parse({}, options).outcome, Outcome::kRun);
  EXPECT_EQ(options.terrain, ".");
  EXPECT_FALSE(options.defaultTerrain);
  EXPECT_EQ(options.scale, 1);
  EXPECT_FALSE(options.fullscreen);
  // Zero threads means that no number was given: the option itself accepts 1 to 64. Frames a
  // second and the field of view use 0 in the same way, as their ranges start at 1 and 20.
  EXPECT_EQ(options.threads, 0);
  EXPECT_EQ(options.pacing, Pacing::kDisplay);
  EXPECT_EQ(options.fps, 0);
  EXPECT_EQ(options.pageWidth, 640);  // the classic page
  EXPECT_EQ(options.pageHeight, 480);
  EXPECT_FALSE(options.windowResolution);
  EXPECT_EQ(options.fieldOfView, 0.0);
}

TEST(ViewerOptions, ReadsEveryOptionBeforeOrAfterTheFolder) {
  ViewerOptions options;
  // Mixes the two ways to give a value, as the next argument and after an equals sign, with the
  // folder standing between options.
  const command_line::Parsed parsed = Parse(
      {"--scale", "2", "maps/a", "--fullscreen", "--threads=8", "--fps", "30", "--pacing=classic"}, options);
  ASSERT_EQ(parsed.outcome, Outcome::kRun) << parsed.error;
  EXPECT_EQ(options.terrain, "maps/a");
  EXPECT_EQ(options.scale, 2);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.threads, 8);
  EXPECT_EQ(options.fps, 30);
  EXPECT_EQ(options.pacing, Pacing::kClassic);

  ViewerOptions placed;
  ASSERT_EQ(Parse({"--camera", "5200,5200.5,-3.14159,340"}, placed).outcome, Outcome::kRun);
  ASSERT_TRUE(placed.camera.has_value());
  EXPECT_EQ(placed.camera->y, 5200.5f);
  // Compared with a float literal, so the text must come out as the nearest float and not merely
  // close to it.
  EXPECT_EQ(placed.camera->heading, -3.14159f);
  EXPECT_EQ(placed.camera->horizon, 340);
  ViewerOptions above;
  // The comma splits latitude from longitude, and the minus sign belongs to the second number, not
  // to a new option.
  ASSERT_EQ(Parse({"--at=46.5,-7.25"}, above).outcome, Outcome::kRun);
  EXPECT_EQ(above.at, (std::pair{46.5, -7.25}));
  ViewerOptions sized;
  ASSERT_EQ(Parse({"--resolution", "2560x1080", "--fov=100.5"}, sized).outcome, Outcome::kRun);
  EXPECT_EQ(sized.pageWidth, 2560);
  EXPECT_EQ(sized.pageHeight, 1080);
  EXPECT_FALSE(sized.windowResolution);
  EXPECT_EQ(sized.fieldOfView, 100.5);
  ViewerOptions windowed;
  // The word window takes the place of a size and sets a flag instead.
  ASSERT_EQ(Parse({"--resolution", "window"}, windowed).outcome, Outcome::kRun);
  EXPECT_TRUE(windowed.windowResolution);

  ViewerOptions dashed;
  // After a bare double dash, an argument is the folder even if it begins with a dash.
  ASSERT_EQ(Parse({"--", "-odd-name"}, dashed).outcome, Outcome::kRun);
  EXPECT_EQ(dashed.terrain, "-odd-name");

  ViewerOptions byDefault;
  ASSERT_EQ(Parse({"--default"}, byDefault).outcome, Outcome::kRun);
  EXPECT_TRUE(byDefault.defaultTerrain);
}

TEST(ViewerOptions, HelpAndVersionWinOverEverythingElse) {
  ViewerOptions options;
  // An unknown option would be an error by itself, yet help is still the outcome with one after
  // it.
  EXPECT_EQ(Parse({"a", "--help", "--bogus"}, options).outcome, Outcome::kHelp);
  EXPECT_EQ(Parse({"-h"}, options).outcome, Outcome::kHelp);
  EXPECT_EQ(Parse({"--version"}, options).outcome, Outcome::kVersion);
}

TEST(ViewerOptions, RefusesMistakesWithAReason) {
  // Numeric limits are tried just outside, as with 0 and 9 for a scale of 1 to 8, while '2x' shows
  // that a number followed by other characters is refused whole. Some cases are faults of
  // combination: each option is good alone, but --default excludes a folder, and --camera excludes
  // --at.
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"a", "b"}, "unexpected argument 'b'"},
      {{"--default", "a"}, "--default flies over its own folder, so it takes no DIR"},
      {{"--scale", "0"}, "--scale wants a whole number from 1 to 8, got '0'"},
      {{"--scale", "9"}, "--scale wants a whole number from 1 to 8, got '9'"},
      {{"--scale", "2x"}, "--scale wants a whole number from 1 to 8, got '2x'"},
      {{"--threads", ""}, "--threads wants a whole number from 1 to 64, got ''"},
      {{"--threads"}, "--threads needs a value"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--fps", "0"}, "--fps wants a whole number from 1 to 1000, got '0'"},
      {{"--pacing", "vsync"}, "--pacing wants display or classic, got 'vsync'"},
      {{"--camera", "1,2,0"}, "--camera wants X,Y,HEADING,HORIZON: three numbers and an integer, got \"1,2,0\""},
      {{"--camera", "1,2,0,500"}, "--camera HORIZON must lie between 240 and 480 rows"},
      {{"--at", "46"}, "--at wants LAT,LON: two numbers of degrees, got \"46\""},
      {{"--at", "91,7"}, "--at LAT must lie between -90 and 90 degrees, LON between -180 and 180"},
      {{"--at", "46,7", "--camera", "1,2,0,340"}, "--camera and --at both say where to start: give one"},
      {{"--resolution", "wide"}, "--resolution 'wide' is not of the form WxH, for example 1920x1080"},
      {{"--resolution", "1920x63"}, "height 63 must be from 64 to 7680"},
      {{"--resolution", "8000x1080"}, "width 8000 must be from 64 to 7680"},
      {{"--fov", "121"}, "--fov wants degrees from 20 to 120, got '121'"},
      {{"--fov", "ninety"}, "--fov wants degrees from 20 to 120, got 'ninety'"},
      {{"--window"}, "unknown option '--window'"},
      {{"-x"}, "unknown option '-x'"},
  };
  for (const auto& c : cases) {
    ViewerOptions options;
    const command_line::Parsed parsed = Parse(c.args, options);
    EXPECT_EQ(parsed.outcome, Outcome::kError) << c.error;
    // The whole message is compared, so a change of wording in the parser must be made here too.
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace app
