// import_terrain.cpp -- the two passes of one import: the heights read onto the working grid and
// kept on disk, then the terrain made band by band from them.
#include "import_terrain.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "elevation.h"
#include "generator/parallel_rows.h"
#include "georeference.h"
#include "ordered_work.h"
#include "terrain_window.h"
#include "void_fill.h"
#include "working_file.h"
#include "wrap_tile.h"

namespace importer {

namespace {

// A window of rows holds about this many points: the first pass's warps pay a cost per call, the
// second pass's windows many bytes per point. The first pass's windows start on whole blocks of
// the void fill.
constexpr int64_t kFirstPassPoints = int64_t{1} << 22;
constexpr int64_t kSecondPassPoints = int64_t{1} << 20;
// The second pass's windows are at least this tall, so that the rows read around them for the
// fill and the shading stay a small part.
constexpr int32_t kFewestWindowRows = 64;
// What a point of a second-pass window costs on its way, in bytes, and the memory those windows
// may take together.
constexpr int64_t kWindowBytesPerPoint = 48;
constexpr int64_t kWindowsBytes = int64_t{1536} << 20;
// GDAL's cache of the files' blocks, shared by the threads.
constexpr int64_t kGdalCacheBytes = int64_t{256} << 20;
// The land's percentiles come from a regular sample of at most about this many points.
constexpr double kMostSamples = 4e6;
// The passes' shares of the progress bar.
constexpr double kFirstPassShare = 0.45;

// A thread's own datasets, opened the first time it needs them.
struct ThreadFiles {
  bool opened = false;
  std::vector<Dataset> elevation;
  std::vector<Dataset> colour;
};

// The first mistake of several threads, and whether one was made.
class FirstError {
 public:
  void Set(const std::string& error) {
    std::lock_guard<std::mutex> held(lock_);
    if (!failed_.exchange(true)) error_ = error;
  }
  bool Failed() const { return failed_.load(); }
  const std::string& Error() const { return error_; }

 private:
  std::mutex lock_;
  std::atomic<bool> failed_{false};
  std::string error_;
};

// Progress from several threads: one draws at a time.
class SharedProgress {
 public:
  SharedProgress(command_line::ProgressBar& bar, double from, double to, int32_t steps, const char* stage)
      : bar_(bar), from_(from), to_(to), steps_(steps), stage_(stage) {}
  void Step() {
    const int32_t done = ++done_;
    std::lock_guard<std::mutex> held(lock_);
    bar_.Show(from_ + (to_ - from_) * done / steps_, stage_);
  }

 private:
  command_line::ProgressBar& bar_;
  double from_;
  double to_;
  int32_t steps_;
  const char* stage_;
  std::atomic<int32_t> done_{0};
  std::mutex lock_;
};

int32_t RoundUp(int32_t value, int32_t step) { return (value + step - 1) / step * step; }

}  // namespace

bool TerrainImport::Plan(const ImportOptions& options, std::string& error) {
  options_ = options;
  GDALSetCacheMax64(kGdalCacheBytes);
  if (!elevation_.Find(options.elevation, error)) return false;
  std::vector<Dataset> own;
  if (!elevation_.Open(own, error)) return false;
  Ground ground;
  if (!DescribeGround(Handles(own), options, ground, error)) {
    error = elevation_.First() + ": " + error;
    return false;
  }
  width_ = options.width > 0 ? options.width
                             : DefaultOutputSide((ground.maxX - ground.minX) / ground.dataCell, options.wrap);
  height_ = options.height > 0 ? options.height
                               : DefaultOutputSide((ground.maxY - ground.minY) / ground.dataCell, options.wrap);
  summary_.grid = PlanGrid(ground, WorkingSide(width_, options.wrap), WorkingSide(height_, options.wrap));
  summary_.srsName = ground.srsName;
  summary_.files = elevation_.FileCount();
  summary_.enlargement = ground.dataCell / summary_.grid.cell;
  summary_.cellMetres = GroundCellMetres(summary_.grid);
  if (!options.colour.empty() && !colour_.Find(options.colour, Handles(own), error)) return false;
  threads_ = options.threads > 0 ? options.threads : generator::ToolThreadCount();
  return true;
}

bool TerrainImport::Run(command_line::ProgressBar& progress,
                        const std::function<bool(generator::MapBand& band, std::string& error)>& sink,
                        std::string& error) {
  const TargetGrid& grid = summary_.grid;
  const int32_t w0 = grid.width;
  const int32_t h0 = grid.height;
  const float seaLevel = static_cast<float>(options_.seaLevel);
  WorkingFile working;
  if (!working.Create(options_.out, w0, h0, error)) return false;
  std::vector<ThreadFiles> files(static_cast<std::size_t>(threads_));
  FirstError failure;
  const auto open = [&](int32_t thread) -> ThreadFiles* {
    ThreadFiles& own = files[static_cast<std::size_t>(thread)];
    std::string why;
    if (!own.opened &&
        (!elevation_.Open(own.elevation, why) || (!options_.colour.empty() && !colour_.Open(own.colour, why)))) {
      failure.Set(why);
      return nullptr;
    }
    own.opened = true;
    return &own;
  };

  // The first pass: the heights onto the working grid, to the working file, with what the scale
  // and the fill need to know of them.
  VoidFill voids(w0, h0);
  const int32_t stride =
      std::max<int32_t>(1, static_cast<int32_t>(std::ceil(std::sqrt(double{1.0} * w0 * h0 / kMostSamples))));
  std::vector<LandStatistics> land(static_cast<std::size_t>(threads_));
  const int32_t rows1 =
      RoundUp(static_cast<int32_t>(std::clamp<int64_t>(kFirstPassPoints / w0, 1, h0)), VoidFill::kBlockRows);
  const int32_t windows1 = (h0 + rows1 - 1) / rows1;
  SharedProgress reading(progress, 0.0, kFirstPassShare, windows1, "heights");
  progress.Show(0.0, "heights");
  generator::ForEachRowOnThreads(windows1, threads_, [&](int32_t i, int32_t thread) {
    if (failure.Failed()) return;
    ThreadFiles* own = open(thread);
    if (own == nullptr) return;
    const int32_t first = i * rows1;
    const int32_t count = std::min(rows1, h0 - first);
    std::vector<float> metres;
    std::string why;
    if (!ReadElevationRows(Handles(own->elevation), grid, first, count, metres, why)) {
      failure.Set(elevation_.First() + ": " + why);
      return;
    }
    LandStatistics& stats = land[static_cast<std::size_t>(thread)];
    for (int32_t r = 0; r < count; ++r) {
      const bool sampledRow = (first + r) % stride == 0;
      const float* row = metres.data() + static_cast<std::size_t>(r) * w0;
      for (int32_t x = 0; x < w0; ++x) {
        if (std::isnan(row[x])) {
          stats.sea = stats.sea || options_.noDataIsSea;
        } else {
          stats.Add(row[x], seaLevel, sampledRow && x % stride == 0);
        }
      }
    }
    voids.Gather(first, count, metres.data());
    if (!working.WriteRows(first, count, metres.data(), why)) failure.Set(why);
    reading.Step();
  });
  if (failure.Failed()) {
    error = failure.Error();
    return false;
  }
  if (!voids.Complete()) {
    error = elevation_.First() + ": holds no elevation at all where the terrain lies";
    return false;
  }
  for (std::size_t t = 1; t < land.size(); ++t) land[0].Merge(land[t]);
  const bool georeferenced = summary_.cellMetres > 0.0;
  const float exaggerate = static_cast<float>(options_.exaggerate);
  const HeightScale colourScale = StretchedScale(land[0], seaLevel, options_.sixteenBits ? 1.0f : exaggerate);
  summary_.trueScale = options_.sixteenBits && georeferenced;
  summary_.scale = summary_.trueScale ? TrueScale(land[0], seaLevel, summary_.cellMetres, exaggerate)
                                      : StretchedScale(land[0], seaLevel, exaggerate);
  if (options_.sixteenBits && !summary_.trueScale) summary_.scale.top = kTopByteHeight;
  summary_.exaggeration = georeferenced ? summary_.cellMetres / summary_.scale.metresPerStep : 0.0;

  // The second pass, window by window of output rows from the top, in order to the sink.
  const int32_t rows2 =
      static_cast<int32_t>(std::clamp<int64_t>(kSecondPassPoints / width_, kFewestWindowRows, height_));
  const int64_t windowBytes = int64_t{rows2} * width_ * kWindowBytesPerPoint;
  const int32_t threads2 = static_cast<int32_t>(std::clamp<int64_t>(kWindowsBytes / windowBytes, 1, threads_));
  const WindowSources sources{grid,
                              width_,
                              height_,
                              options_.wrap,
                              options_.sixteenBits,
                              options_.noDataIsSea,
                              seaLevel,
                              summary_.scale,
                              colourScale,
                              working,
                              voids,
                              options_.colour.empty() ? nullptr : &colour_};
  const TerrainWindows windows(sources, rows2);
  std::atomic<uint64_t> clipped{0};
  progress.Show(kFirstPassShare, "terrain");
  const auto make = [&](int32_t i, int32_t thread, generator::MapBand& band, std::string& why) {
    ThreadFiles* own = open(thread);
    if (own == nullptr) {
      why = failure.Error();
      return false;
    }
    uint64_t held = 0;
    const bool made = windows.Make(i, own->colour, band, held, why);
    clipped += held;
    return made;
  };
  int32_t taken = 0;
  const auto take = [&](generator::MapBand& band, std::string& why) {
    progress.Show(kFirstPassShare + (1.0 - kFirstPassShare) * ++taken / windows.Count(), "terrain");
    return sink(band, why);
  };
  if (!MakeInOrder<generator::MapBand>(windows.Count(), threads2, threads2 + 2, make, take, error)) return false;
  summary_.clipped = clipped.load();
  summary_.points = static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
  if (georeferenced) {
    summary_.georeference =
        GeoreferenceText(grid, width_, height_, options_.wrap, summary_.scale, summary_.cellMetres, error);
    if (summary_.georeference.empty()) return false;
  }
  return true;
}

}  // namespace importer
