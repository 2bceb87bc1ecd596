// tool_test.cpp -- the flyover-import program: --help and --version, exit codes 2 for bad options
// and 1 for unreadable input with the file and the reason, and no stray file in the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "synthetic_sources.h"

namespace importer_test {
namespace {

// An exitCode of -1 means that the command did not exit normally.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The command goes through the shell, which splits `arguments` at spaces, so the paths in it must
// contain none. Both output files lie in `dir` itself and are overwritten by each run; tests that
// list what the program wrote therefore give it a subfolder. With /dev/null as input, a read ends
// at once instead of waiting.
ToolRun RunImport(const TempDir& dir, const std::string& arguments) {
  const std::filesystem::path out = dir.Path() / "stdout.txt";
  const std::filesystem::path err = dir.Path() / "stderr.txt";
  const std::string command =
      std::string(FLYOVER_IMPORT) + " " + arguments + " >" + out.string() + " 2>" + err.string() + " </dev/null";
  const int status = std::system(command.c_str());
  ToolRun run;
  // std::system returns a wait status and not the exit code: on Linux an exit with 2 arrives as
  // 512.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

// A missing folder gives an empty list, like an empty one. Directory order is unspecified, so the
// names are sorted; lists to compare with must be in alphabetical order too.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  if (!std::filesystem::exists(dir)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ImportTool, HelpAndVersionGoToStandardOutput) {
  TempDir dir;
  const ToolRun help = RunImport(dir, "--help");
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 can match only at the start, so this and the similar checks below test
  // for a prefix.
  EXPECT_EQ(help.out.rfind("Usage: flyover-import [OPTIONS] ELEVATION... [--colour IMAGE]... --out DIR\n", 0), 0u);
  EXPECT_NE(help.out.find("--wrap MODE"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const ToolRun version = RunImport(dir, "--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("flyover-import ", 0), 0u);
  EXPECT_EQ(version.err, "");
}

// One bad size, one missing --out and one unknown option. The test never creates dem.tif, so code
// 2 instead of 1 also shows that the options are refused before the input counts.
TEST(ImportTool, BadOptionsExitWithTwoAndAShortUsage) {
  TempDir dir;
  const std::string out = (dir.Path() / "terrain").string();
  for (const std::string& args :
       std::vector<std::string>{"--size 100x100 dem.tif --out " + out, "dem.tif", "--fast dem.tif --out " + out}) {
    SCOPED_TRACE(args);
    const ToolRun run = RunImport(dir, args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind("flyover-import: ", 0), 0u);
    EXPECT_NE(run.err.find("\nUsage: flyover-import"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
  // A refused command line must not even create the output folder.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ImportTool, UnreadableInputExitsWithOneNamingTheFileAndTheReason) {
  TempDir dir;
  const std::filesystem::path text = dir.Path() / "notes.hgt";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // program runs.
  std::ofstream(text) << "not elevation data\n";
  // A readable tile, so that in the --colour cases the picture is the only thing that can fail.
  const std::filesystem::path tile = WriteTile(dir.Path(), 46, 7, 1201, "hgt");
  const std::filesystem::path fifo = dir.Path() / "pipe.tif";  // opening it would wait for a writer
  // Nothing ever opens the pipe for writing, so a program that opened it without looking at its
  // type first would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path out = dir.Path() / "terrain";
  const struct {
    std::string args;
    std::string file;
    const char* reason;
  } cases[] = {
      {(dir.Path() / "missing.tif").string(), (dir.Path() / "missing.tif").string(), "No such file or directory"},
      {text.string(), text.string(), "not recognized as a supported file format"},
      {tile.string() + " --colour " + text.string(), text.string(), "not recognized as a supported file format"},
      {fifo.string(), fifo.string(), "not a regular file"},
      {tile.string() + " --colour " + fifo.string(), fifo.string(), "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = RunImport(dir, c.args + " --size 256x256 --out " + out.string());
    EXPECT_EQ(run.exitCode, 1);
    // With --colour the message has to name the picture and not the tile, which comes first on the
    // command line.
    EXPECT_EQ(run.err.rfind("flyover-import: " + c.file + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    // Holds whether `out` is missing or empty. All cases share the folder, so a file left by one
    // would fail the later ones too.
    EXPECT_EQ(Names(out), std::vector<std::string>{});
  }
}

// Longitudes 7 to 8 E lie in UTM zone 32, which spans 6 to 12 E; that is the zone the output must
// name.
TEST(ImportTool, WritesExactlyTheTerrainAndSaysWhatItChose) {
  TempDir dir;
  const std::filesystem::path tile = WriteTile(dir.Path(), 46, 7, 1201, "hgt");
  const std::filesystem::path out = dir.Path() / "terrain";
  const struct {
    const char* args;
    std::vector<std::string> files;
    const char* says;
  } cases[] = {
      {"", {"albedo.tga", "georeference.txt", "height.png"}, "height.png: a height unit is "},
      {" --heights 8", {"albedo.tga", "georeference.txt", "height.tga"}, "heights exaggerated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = RunImport(dir, tile.string() + " --size 512x256 --out " + out.string() + c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");  // not a terminal: no progress bar; and nothing to warn of
    EXPECT_NE(run.out.find("512 x 256 terrain"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("UTM zone 32N"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    // Both runs write into the same folder. The second list has no height.png, so the run with
    // --heights 8 must also remove the one the first run left there.
    EXPECT_EQ(Names(out), c.files);
  }
}

TEST(ImportTool, WarnsOfEnlargingTheDataAndOfClippingItsHeights) {
  TempDir dir;
  const std::filesystem::path tile = WriteTile(dir.Path(), 46, 7, 1201, "hgt");
  const std::filesystem::path out = dir.Path() / "terrain";
  const struct {
    const char* args;
    // Searched for as part of standard error: ending at "2." accepts any fraction, since 90 / 38
    // is about 2.4 and the exact step depends on the projection.
    const char* warning;
    const char* summary;
  } cases[] = {
      // 3 arc-seconds are some 90 m; 2048 points over the tile's 77 km some 38 m.
      {" --size 2048x2048", "warning: the map step is 2.", "no height clipped"},
      {" --size 256x256 --heights 8 --exaggerate 3",
       "of the map is higher than the height map holds and is cut flat at 255",
       "of the map held at the top height 255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = RunImport(dir, tile.string() + " --wrap none --out " + out.string() + c.args);
    // A warning does not change the exit code; it goes to standard error while the summary goes to
    // standard output.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(c.summary), std::string::npos) << run.out;
  }
}

TEST(ImportTool, AFailedWriteLeavesNoTemporaryFile) {
  TempDir dir;
  const std::filesystem::path tile = WriteTile(dir.Path(), 46, 7, 1201, "hgt");
  const std::filesystem::path out = dir.Path() / "terrain";
  // A folder where albedo.tga should go: the pair cannot be put in place.
  std::filesystem::create_directories(out / "albedo.tga" / "taken");
  // The folder in the way is not empty, so it cannot be removed like an empty one to make room for
  // the file.
  const ToolRun run = RunImport(dir, tile.string() + " --size 256x256 --out " + out.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find((out / "albedo.tga").string()), std::string::npos) << run.err;
  // albedo.tga is the folder made above and is expected to remain; a name other than these two
  // counts as a leftover.
  for (const std::string& name : Names(out)) EXPECT_TRUE(name == "albedo.tga" || name == "height.tga") << name;
}

}  // namespace
}  // namespace importer_test
