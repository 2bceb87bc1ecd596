// tile_cache_test.cpp -- the pyramid kept in a cache file: built once, read back with the same
// pyramid, rebuilt whenever it cannot be trusted, and never in the way when it cannot be made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

#include "png_fixture.h"
#include "terrain/pyramid_place.h"
#include "terrain/tile_line_heights.h"

namespace loader_test {
namespace {

using terrain::PyramidSource;
using terrain::StoreKind;
using terrain::TerrainRenderer;

// Checks when the loader builds, reuses, rebuilds or gives up its tile cache file. Each test that
// loads a map writes a pair of pictures into a CachedPair, loads it with fresh renderers, and
// judges the result by pyramidSource, the captured standard error and the files left in the cache
// folder. Where the pyramid itself matters, a load kept in memory serves as the reference. One
// test runs its load in a child process to get a tiny disk, and the last checks the memory rule
// alone.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error_code a folder that cannot be opened gives an empty list instead of an
  // exception. The order of the entries is unspecified.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) files.push_back(entry.path());
  return files;
}

// A pair of pictures and a cache folder of their own; each load makes a fresh renderer.
struct CachedPair {
  // Pictures and cache live in separate folders, so whatever FilesIn finds in the cache folder was
  // put there by a load or by the test itself.
  TempDir pair;
  TempDir cache;

  // The store kind and folder must be set before RunLoad starts the load. The default asks for the
  // cache file whatever the size of the map.
  Load LoadWith(TerrainRenderer& r, StoreKind kind = StoreKind::kCacheFile) {
    r.storeKind = kind;
    r.cacheFolder = cache.Path();
    return RunLoad(r, pair.Path());
  }

  std::filesystem::path CacheFile() {
    const std::vector<std::filesystem::path> files = FilesIn(cache.Path());
    EXPECT_EQ(files.size(), 1u);
    // EXPECT_EQ does not end the function, so an empty folder must be handled here before front()
    // is called.
    return files.empty() ? std::filesystem::path() : files.front();
  }
};

void WriteEightBitPair(const std::filesystem::path& dir) { WriteStandardPair(dir, 512, 256); }

void WriteSixteenBitPair(const std::filesystem::path& dir) {
  WriteBytes(dir / "height.png", EncodePng(FineHeightPicture(512, 256)));
  WriteBytes(dir / "albedo.png", EncodePng(AlbedoPicture(512, 256)));
}

// The map's line heights, of either kind, as numbers.
std::vector<uint32_t> LineHeightsOf(const TerrainRenderer& r) {
  const std::size_t count = static_cast<std::size_t>(r.tilesX * r.tilesY) * terrain::kLineHeightsPerTile;
  // Both kinds are widened to 32 bits, so one comparison serves 8-bit and 16-bit maps.
  return r.fineLineHeights ? std::vector<uint32_t>(r.fineLineHeights, r.fineLineHeights + count)
                           : std::vector<uint32_t>(r.lineHeights, r.lineHeights + count);
}

struct PairKind {
  const char* what;
  void (*write)(const std::filesystem::path&);
};

const PairKind kPairKinds[] = {{"8-bit TGA pair", WriteEightBitPair}, {"16-bit PNG pair", WriteSixteenBitPair}};

TEST(TileCache, IsBuiltOnceAndReadBackAsThePyramidInMemory) {
  for (const PairKind& kind : kPairKinds) {
    SCOPED_TRACE(kind.what);
    CachedPair pair;
    kind.write(pair.pair.Path());
    TerrainRenderer inMemory;
    // The reference load must leave the cache folder empty, or the next load would not be the
    // first to build.
    ASSERT_TRUE(pair.LoadWith(inMemory, StoreKind::kInMemory).ok) << inMemory.loadError;
    EXPECT_EQ(inMemory.pyramidSource, PyramidSource::kMemory);
    EXPECT_TRUE(FilesIn(pair.cache.Path()).empty());

    TerrainRenderer built;
    const Load first = pair.LoadWith(built);
    ASSERT_TRUE(first.ok) << built.loadError;
    EXPECT_EQ(built.pyramidSource, PyramidSource::kCacheBuilt);
    const std::filesystem::path file = pair.CacheFile();
    // rfind with position 0 matches only at the start of the text, so this tests for a prefix. The
    // part after the bracket is left open, as it may vary.
    EXPECT_EQ(first.stderrText.rfind("building the tile cache " + file.string() + " (", 0), 0u) << first.stderrText;
    EXPECT_NE(first.stderrText.find(") for this pair, once (none yet)\n"), std::string::npos) << first.stderrText;
    EXPECT_EQ(AllGrids(built), AllGrids(inMemory));
    EXPECT_EQ(AllFineHeights(built), AllFineHeights(inMemory));

    TerrainRenderer reused;
    const Load second = pair.LoadWith(reused);
    ASSERT_TRUE(second.ok) << reused.loadError;
    EXPECT_EQ(reused.pyramidSource, PyramidSource::kCacheReused);
    EXPECT_EQ(second.stderrText, "");
    // A reused cache says nothing on standard error but must still send the same progress texts as
    // the build did.
    EXPECT_EQ(second.texts, first.texts);
    EXPECT_EQ(AllGrids(reused), AllGrids(inMemory));
    EXPECT_EQ(AllFineHeights(reused), AllFineHeights(inMemory));
    EXPECT_EQ(LineHeightsOf(reused), LineHeightsOf(inMemory));
  }
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream-buffer iterators take every byte as it is, without skipping white space. A file that
  // cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How a trusted cache file is spoilt, and what the rebuild says of it.
struct Spoiler {
  // The spoil function may change the cache file or the source pictures, and `why` must match the
  // whole reason in brackets after "once".
  const char* what;
  std::function<void(CachedPair&, const std::filesystem::path& cacheFile)> spoil;
  const char* why;
};

// Every case runs four loads: in memory as reference, a build, a rebuild after the damage, and a
// last one that must accept the rebuilt file. No case changes the pixels of the source pictures,
// so the reference stays valid throughout.
TEST(TileCache, IsRebuiltWhenItCannotBeTrusted) {
  const Spoiler spoilers[] = {
      {"cut short", [](CachedPair&, const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }, "cut short"},
      {"cut inside its header", [](CachedPair&, const std::filesystem::path& f) { std::filesystem::resize_file(f, 100); }, "cut short"},
      {"emptied", [](CachedPair&, const std::filesystem::path& f) { std::filesystem::resize_file(f, 0); }, "empty"},
      {"longer", [](CachedPair&, const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) + 4096); }, "damaged"},
      {"a header byte changed", [](CachedPair&, const std::filesystem::path& f) {
         // One bit is flipped and the file written back at its old length, so its size cannot give
         // the change away.
         std::vector<uint8_t> bytes = ReadAll(f);
         bytes[20] ^= 1;  // the map's width
         WriteBytes(f, bytes);
       }, "damaged"},
      {"the height map changed", [](CachedPair& p, const std::filesystem::path&) {
         const auto path = p.pair.Path() / "height.tga";
         // Only the modification time moves, by 5 seconds; the bytes stay the same and the cache
         // must still count as stale.
         std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
       }, "stale"},
      {"the colour map replaced by a copy", [](CachedPair& p, const std::filesystem::path&) {
         const auto path = p.pair.Path() / "albedo.tga";
         // The copy has the same bytes but is another file, and renaming it puts it under the old
         // name. That is reported as another pair, unlike the changed time above.
         std::filesystem::copy_file(path, p.pair.Path() / "copy.tga");
         std::filesystem::rename(p.pair.Path() / "copy.tga", path);
       }, "from another pair"},
      {"another pair's cache in its place", [](CachedPair&, const std::filesystem::path& f) {
         // The other pair has identical pixels in its own folder, so only the identity of the
         // source files tells the two caches apart. An ASSERT in here leaves just the lambda; the
         // checks after it still run.
         CachedPair other;
         WriteEightBitPair(other.pair.Path());
         TerrainRenderer r;
         ASSERT_TRUE(other.LoadWith(r).ok);
         std::filesystem::copy_file(other.CacheFile(), f, std::filesystem::copy_options::overwrite_existing);
       }, "from another pair"},
  };
  for (const Spoiler& spoiler : spoilers) {
    SCOPED_TRACE(spoiler.what);
    CachedPair pair;
    WriteEightBitPair(pair.pair.Path());
    TerrainRenderer inMemory;
    ASSERT_TRUE(pair.LoadWith(inMemory, StoreKind::kInMemory).ok);
    TerrainRenderer built;
    ASSERT_TRUE(pair.LoadWith(built).ok);
    const std::filesystem::path file = pair.CacheFile();
    spoiler.spoil(pair, file);

    TerrainRenderer rebuilt;
    const Load load = pair.LoadWith(rebuilt);
    ASSERT_TRUE(load.ok) << rebuilt.loadError;
    EXPECT_EQ(rebuilt.pyramidSource, PyramidSource::kCacheBuilt);
    EXPECT_NE(load.stderrText.find(std::string("once (") + spoiler.why + ")\n"), std::string::npos) << load.stderrText;
    EXPECT_EQ(AllGrids(rebuilt), AllGrids(inMemory));
    // The rebuild must reuse the same path and leave no second file beside it.
    EXPECT_EQ(FilesIn(pair.cache.Path()), std::vector<std::filesystem::path>{file});

    TerrainRenderer reused;
    ASSERT_TRUE(pair.LoadWith(reused).ok);
    EXPECT_EQ(reused.pyramidSource, PyramidSource::kCacheReused);
  }
}

TEST(TileCache, AFolderThatCannotBeMadeLeavesTheMapInMemory) {
  CachedPair pair;
  WriteEightBitPair(pair.pair.Path());
  // A regular file stands where a parent folder is needed, so making the folder fails whatever
  // rights the user has, root included.
  const std::filesystem::path blocked = pair.cache.Path() / "file";
  WriteBytes(blocked, {1, 2, 3});
  TerrainRenderer r;
  r.storeKind = StoreKind::kCacheFile;
  // Set by hand because LoadWith would point the renderer at the usable cache folder.
  r.cacheFolder = blocked / "flyover";
  const Load load = RunLoad(r, pair.pair.Path());
  ASSERT_TRUE(load.ok) << r.loadError;
  EXPECT_EQ(r.pyramidSource, PyramidSource::kMemory);
  EXPECT_NE(load.stderrText.find("the tile cache in " + r.cacheFolder.string() + " cannot be made: "),
            std::string::npos) << load.stderrText;
  EXPECT_NE(load.stderrText.find("; the map is kept in memory instead\n"), std::string::npos);
}

// A cache folder on a file system of 1 MB, in a mount namespace of a child process's own: the
// 2.7 MB cache of a 1024 x 512 map does not fit.
TEST(TileCache, AFullDiskIsSaidPlainlyAndTheMapStaysInMemory) {
  CachedPair pair;
  WriteStandardPair(pair.pair.Path(), 1024, 512);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    // Both ids are read before unshare, since inside the new user namespace they are unmapped and
    // would read as the overflow id.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    // The user namespace gives an ordinary user the right to mount inside it. Exit code 77 tells
    // the parent to skip. The child leaves through _exit so that no destructor removes the folders
    // it shares with the parent.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
    const auto write = [](const char* path, const std::string& text) {
      const int fd = open(path, O_WRONLY);
      const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      if (fd >= 0) close(fd);
      return ok;
    };
    // The kernel lets an unprivileged process write gid_map only after setgroups is denied, so
    // this comes first. Its result is not needed: if the denial was required and failed, the
    // gid_map write fails too.
    write("/proc/self/setgroups", "deny");
    // Each map line reads inside id, outside id, count: "0 1000 1" makes user 1000 root in here.
    // The tmpfs covers the cache folder for the child alone, and the parent still sees its own.
    if (!write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") ||
        mount("none", pair.cache.Path().c_str(), "tmpfs", 0, "size=1m") != 0) {
      _exit(77);
    }
    TerrainRenderer r;
    r.storeKind = StoreKind::kCacheFile;
    r.cacheFolder = pair.cache.Path();
    const Load load = RunLoad(r, pair.pair.Path());
    // The first character is 1 or 0 for the verdict and the captured standard error follows, so
    // one pipe carries both.
    const std::string report = std::to_string(load.ok && r.pyramidSource == PyramidSource::kMemory) + load.stderrText;
    (void)!::write(out[1], report.data(), report.size());
    _exit(0);
  }
  // The parent must close its write end, or the read loop below would never see the end of the
  // pipe.
  close(out[1]);
  std::string report;
  char buffer[4096];
  // Reading to the end before waitpid keeps the child from blocking on a full pipe while the
  // parent waits for it.
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of our own here";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0], '1') << "the load failed or the map is not in memory";
  EXPECT_NE(report.find("cannot be made: the disk is full (2.7 MB needed, 1.0 MB free); the map is kept in memory instead\n"), std::string::npos) << report;
}

// A stop during the build, and a failed read, leave nothing in the cache folder.
TEST(TileCache, AnUnfinishedBuildLeavesNoFile) {
  CachedPair pair;
  WriteEightBitPair(pair.pair.Path());
  {
    TerrainRenderer r;
    // This test needs its own sink to stop the load at the first text that names the albedo, so it
    // calls LoadTerrain itself and captures standard error by hand.
    r.statusSink = [&r](const char* text) {
      if (std::string(text).find("albedo") != std::string::npos) r.stopRequested = true;
    };
    r.storeKind = StoreKind::kCacheFile;
    r.cacheFolder = pair.cache.Path();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(r.LoadTerrain(pair.pair.Path()));
    testing::internal::GetCapturedStderr();
  }
  EXPECT_TRUE(FilesIn(pair.cache.Path()).empty());
  std::vector<uint8_t> albedo = ReadAll(pair.pair.Path() / "albedo.tga");
  // The header still declares 512 x 256 pixels of 3 bytes, 393234 bytes with the header, but the
  // file now ends at 393233.
  albedo.resize(albedo.size() - 1);
  WriteBytes(pair.pair.Path() / "albedo.tga", albedo);
  {
    TerrainRenderer r;
    EXPECT_FALSE(pair.LoadWith(r).ok);
  }
  EXPECT_TRUE(FilesIn(pair.cache.Path()).empty());
}

TEST(TileCache, TheCacheHoldsPyramidsOverAnEighthOfTheUsableMemory) {
  using terrain::UsesCacheFile;
  // An eighth of 8000 is 1000: a pyramid of exactly that size stays in memory and 1001 goes to the
  // file. With no usable memory even 1 byte does.
  EXPECT_FALSE(UsesCacheFile(StoreKind::kByMemory, 1000, 8000));
  EXPECT_TRUE(UsesCacheFile(StoreKind::kByMemory, 1001, 8000));
  EXPECT_TRUE(UsesCacheFile(StoreKind::kByMemory, 1, 0));
  // The two explicit kinds ignore both sizes, shown with numbers that would decide the other way
  // under kByMemory.
  EXPECT_FALSE(UsesCacheFile(StoreKind::kInMemory, 1 << 30, 0));
  EXPECT_TRUE(UsesCacheFile(StoreKind::kCacheFile, 1, 1 << 30));
}

}  // namespace
}  // namespace loader_test
