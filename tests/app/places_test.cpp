// places_test.cpp -- the places file: one per folder, a round trip to the bit, a damaged file read
// as none with its fault named, and a state folder that cannot be written.
#include "app/places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace app {
namespace {

namespace fs = std::filesystem;

// Writes and reads back the file that keeps a terrain's last view and its nine numbered places,
// with every test in a fresh temporary folder. SetUp makes the terrain folder and asks PlacesFile
// for the matching file, but creates neither that file nor its folder. WritePlaces must therefore
// make the folder itself, while tests that need given contents go through Write. ReadPlaces
// answers read, absent or damaged, and explains damage in the error text.
class PlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("flyover-places-" + std::to_string(std::random_device{}()));
    terrain = root / "terrain";
    fs::create_directories(terrain);
    file = PlacesFile(root / "state" / "flyover", terrain);
  }
  void TearDown() override {
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  void Write(const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  std::string Header() const { return "version 1\nterrain " + fs::canonical(terrain).generic_string() + "\n"; }

  fs::path root;
  fs::path terrain;
  fs::path file;
};

TEST_F(PlacesTest, OneFilePerFolderHoweverItIsNamed) {
  // The second path leaves the terrain folder and enters it again, so the file must depend on the
  // folder reached, not on the spelling.
  EXPECT_EQ(PlacesFile(root, terrain), PlacesFile(root, terrain / "." / ".." / "terrain"));
  EXPECT_NE(PlacesFile(root, terrain), PlacesFile(root, root));
  EXPECT_EQ(PlacesFile(root, terrain).parent_path(), root);
}

TEST_F(PlacesTest, KeptViewsComeBackToTheBit) {
  Places places;
  places.last = input::CameraState{5320.0f, 5319.99951f, 0.0f, -3.14159274f, 340, 0.0f};
  // Values such as 5003.3333f and 0.1f have no exact binary form, so too few digits written would
  // show as a difference when read back.
  places.kept[0] = input::CameraState{6001.125f, 5003.3333f, 0.0f, 0.1f, 480, 1999.5f};
  places.kept[8] = input::CameraState{-7.0e5f, 1.0e6f, 0.0f, 3.14159274f, 240, 50.0f};
  std::string error;
  ASSERT_TRUE(WritePlaces(file, terrain, places, error)) << error;
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
      << "no temporary file is left beside it";

  Places read;
  ASSERT_EQ(ReadPlaces(file, terrain, read, error), PlacesRead::kRead) << error;
  // ASSERT macros return from the function they stand in, so the lambda must return void, and a
  // failure in it ends only that comparison.
  const auto same = [](const std::optional<input::CameraState>& a, const std::optional<input::CameraState>& b) {
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) return;
    EXPECT_EQ(a->x, b->x);
    EXPECT_EQ(a->y, b->y);
    EXPECT_EQ(a->heading, b->heading);
    EXPECT_EQ(a->horizon, b->horizon);
    EXPECT_EQ(a->heightAboveGround, b->heightAboveGround);
  };
  same(read.last, places.last);
  for (size_t n = 0; n < 9; ++n) same(read.kept[n], places.kept[n]);

  Places none;
  EXPECT_EQ(ReadPlaces(root / "absent.txt", terrain, none, error), PlacesRead::kAbsent);
}

TEST_F(PlacesTest, ADamagedFileIsNamedWithItsFaultAndReadAsNone) {
  // The ELF literal is in two pieces because a hex escape takes every hex digit after it and would
  // swallow the E. The range cases sit just outside what is accepted: horizon 500 is too low on
  // the page, and height 20 is neither 0 nor high enough.
  const struct {
    std::string text;
    std::string fault;
  } cases[] = {
      {"", "no terrain line"},
      {"\x7f" "ELF\x02\x01\x01", "line 1: not a version 1 places file"},
      {"version 2\n", "line 1: not a version 1 places file"},
      {"version 1\nlast 1 2 3 340 0\n", "line 2: no terrain line before the views"},
      {"version 1\nterrain /elsewhere\n", "line 2: kept for another terrain, /elsewhere"},
      {Header() + "last 5000 5000 0 340\n", "line 3: the last view is not X Y HEADING HORIZON HEIGHT in range"},
      {Header() + "last 5000 5000 0 500 0\n", "line 3: the last view is not X Y HEADING HORIZON HEIGHT in range"},
      {Header() + "place 1 nan 5000 0 340 0\n", "line 3: place 1 is not X Y HEADING HORIZON HEIGHT in range"},
      {Header() + "place 1 5000 5000 0 340 20\n", "line 3: place 1 is not X Y HEADING HORIZON HEIGHT in range"},
      {Header() + "place 10 5000 5000 0 340 0\n", "line 3: a place wants a number from 1 to 9, once"},
      {Header() + "place 2 5000 5000 0 340 0\nplace 2 5000 5000 0 340 0\n",
       "line 4: a place wants a number from 1 to 9, once"},
      {Header() + "place 3 5000 5000 0 340 0\nwhere am I\n", "line 4: unknown line 'where am I'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    Write(c.text);
    Places places;
    std::string error;
    EXPECT_EQ(ReadPlaces(file, terrain, places, error), PlacesRead::kDamaged);
    EXPECT_EQ(error, file.string() + ": " + c.fault);
    EXPECT_FALSE(places.last.has_value());
    EXPECT_FALSE(places.kept[2].has_value());
  }
}

TEST_F(PlacesTest, AStateFolderThatCannotBeWrittenSaysSoAndChangesNothing) {
  fs::path state = root / "state";
  fs::create_directories(state);
  // Read and execute without write lets the folder be entered and listed, but nothing can be
  // created in it.
  fs::permissions(state, fs::perms::owner_read | fs::perms::owner_exec);
  if (access(state.c_str(), W_OK) == 0) {
    state = "/proc/flyover-state";  // permissions do not bind root; /proc takes no new folders
  }
  Places places;
  places.last = input::CameraState{5000.0f, 5000.0f, 0.0f, 0.0f, 340};
  std::string error;
  const fs::path unwritable = PlacesFile(state / "flyover", terrain);
  EXPECT_FALSE(WritePlaces(unwritable, terrain, places, error));
  // The error must name the folder that could not be made, which is the parent of the places file.
  EXPECT_NE(error.find((state / "flyover").string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(unwritable));
}

}  // namespace
}  // namespace app
