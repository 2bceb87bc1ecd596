// default_terrain_flow_test.cpp -- the program with --default: the terrain made in its folder with
// the progress in the window, a close while it is made, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "app/render_thread.h"
#include "app/win_main.h"
#include "flow_fixture.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// An unreadable or absent folder gives an empty set: the error_code overload of the iterator then
// starts at its end instead of throwing. The close test below relies on this, since its folder may
// never have been made.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) names.insert(entry.path().filename());
  return names;
}

app::ViewerOptions DefaultIn(const fs::path& folder) {
  app::ViewerOptions options;
  options.terrain = folder;
  options.defaultTerrain = true;
  return options;
}

// Matched only as a prefix, so the progress that follows the folder in the line can change freely.
const std::string kGenerating = "generating the default terrain in ";

TEST(DefaultTerrainFlow, IsMadeWithItsProgressShownThenFlownOver) {
  WorkingDir dir;
  const fs::path folder = dir.Path() / "data" / "flyover" / "default";
  const app::ViewerOptions options = DefaultIn(folder);
  bool progressShown = false;
  bool flown = false;
  // WinMain keeps this thread until the program ends, so a second thread has to watch and close
  // it. The join below comes before the flags are read, which is why plain bools suffice.
  std::thread user([&] {
    progressShown = WaitFor([&](display::Display& d) { return d.statusText.starts_with(kGenerating + folder.string()); });
    flown = WaitForFlips(1);  // the first frame; standing still, no other comes
    Post(platform::kWmClose);
  });
  const int exitCode = app::WinMain(options);
  user.join();

  EXPECT_TRUE(progressShown);
  EXPECT_TRUE(flown);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(Names(folder), (std::set<std::string>{"albedo.tga", "height.tga"}));
  // An 18-byte TGA header and one byte for each of 2048 x 2048 samples: 4194322 bytes, so the
  // heights are 8-bit.
  EXPECT_EQ(fs::file_size(folder / "height.tga"), 18u + 2048u * 2048u);
}

// The close is posted as soon as the progress line is seen, while the terrain is still being made.
// The run must then end with 0, no error text and either both files or none.
TEST(DefaultTerrainFlow, ClosingWhileItIsMadeEndsQuietlyWithoutAHalfPair) {
  WorkingDir dir;
  const fs::path folder = dir.Path() / "default";
  const app::ViewerOptions options = DefaultIn(folder);
  std::thread user([] {
    WaitFor([](display::Display& d) { return d.statusText.starts_with(kGenerating); });
    Post(platform::kWmClose);
  });
  const int exitCode = app::WinMain(options);
  user.join();

  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(display::GetDisplay().statusText.find("Error"), std::string::npos);
  // The close is answered between stages; should the last stage have ended first, the pair is whole.
  const std::set<std::string> names = Names(folder);
  EXPECT_TRUE(names.empty() || names == (std::set<std::string>{"albedo.tga", "height.tga"})) << names.size();
}

TEST(DefaultTerrainFlow, AFolderThatCannotBeMadeIsTheErrorLine) {
  WorkingDir dir;
  // On Linux /proc is the kernel's own file system, where no folder can be created even by root,
  // so the failure does not hinge on the user's rights.
  const app::ViewerOptions options = DefaultIn("/proc/flyover/default");
  bool shown = false;
  std::thread user([&shown] {
    shown = WaitFor([](display::Display& d) { return d.statusText.starts_with(app::kInitializationError); });
    // The error line stays up until it is dismissed; without this key WinMain would not return and
    // the join would never be reached.
    Post(platform::kWmKeyDown, platform::kVkEscape);
  });
  const int exitCode = app::WinMain(options);
  user.join();

  ASSERT_TRUE(shown);
  EXPECT_EQ(exitCode, 0);
  // The match stops at the opening bracket because the reason after it is worded by the system.
  EXPECT_TRUE(display::GetDisplay().statusText.starts_with(std::string(app::kInitializationError) +
                                                           "\ncannot create /proc/flyover/default ("))
      << display::GetDisplay().statusText;
}

}  // namespace
}  // namespace app_test
