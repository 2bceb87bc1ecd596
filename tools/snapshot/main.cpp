// main.cpp -- flyover-snapshot: renders a scripted flight without a window, times it, saves a page.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camera_path/path_file.h"

#include "display/memory_display.h"
#include "platform/program.h"
#include "platform/utf8_path.h"
#include "render/frame_driver.h"
#include "terrain/terrain_renderer.h"
#include "tools/snapshot/film_run.h"
#include "tools/snapshot/flight.h"
#include "tools/snapshot/frame_stats.h"
#include "tools/snapshot/output_check.h"
#include "tools/snapshot/page_hash.h"
#include "tools/snapshot/page_image.h"
#include "tools/snapshot/snapshot_options.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes the program from its command line to its exit code, drawing into pages in memory. Options
// and outputs are checked first and the path file is read; then the terrain is loaded, and only
// after that is the camera path built, since it needs the map's size. A run that films goes whole
// to FilmFlight. Otherwise each frame is placed, drawn, timed and flipped here, and the last page
// may be saved as a picture. A bad path gives exit code 2, other failures after parsing give 1.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "flyover-snapshot: %s\n", message.c_str());
  return 1;
}

void Report(const snapshot::Options& options, int32_t frames, int32_t threads, double loadMs,
            const snapshot::FrameStats& stats) {
  if (options.json) {
    std::printf("{\"load_ms\": %.3f, \"frames\": %d, \"threads\": %d, \"width\": %d, \"height\": %d, "
                "\"frame_ms_min\": %.3f, \"frame_ms_median\": %.3f, \"frame_ms_max\": %.3f}\n",
                loadMs, frames, threads, options.width, options.height, stats.minMs, stats.medianMs,
                stats.maxMs);
    return;
  }
  std::printf("load: %.1f ms\n", loadMs);
  std::printf("frames: %d of %d x %d on %d threads, min %.3f ms, median %.3f ms, max %.3f ms, %.1f fps\n",
              frames, options.width, options.height, threads, stats.minMs, stats.medianMs, stats.maxMs,
              stats.fps);
}

}  // namespace

int platform::ProgramMain(int argc, char** argv) {
  snapshot::Options options;
  const command_line::Parsed parsed = snapshot::ParseOptions(argc, argv, options);
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(snapshot::kProgram, parsed);
  // Before the load and the frames, which may take minutes.
  std::string error;
  // The name is judged first, so one with the wrong ending is refused before the disk is touched.
  if (!options.out.empty() &&
      (!snapshot::IsWritablePictureName(options.out, error) || !snapshot::CheckOutputWritable(options.out, error))) {
    return Fail(error);
  }
  // Passes at once when no film is asked for; for a picture sequence it also makes the folder.
  if (!snapshot::CheckFilmOutputWritable(options.film, error)) return Fail(error);
  std::vector<camera_path::KeyFrame> pathKeys;
  // Read ahead of the terrain so that a bad path file costs no load; the keys wait in pathKeys
  // until the map's size is known.
  if (!options.film.path.empty() && !camera_path::ReadPathFile(platform::PathFromUtf8(options.film.path), pathKeys, error)) {
    std::fprintf(stderr, "flyover-snapshot: %s\n", error.c_str());
    return 2;  // a bad input, like a bad option
  }

  display::MemoryDisplay pages(options.width, options.height);  // outlives the renderer that points at it
  auto renderer = std::make_unique<terrain::TerrainRenderer>();
  renderer->tickCount = snapshot::FlightTicks;  // no key is ever held: only the eye's ground follows time
  renderer->fieldOfView = options.fieldOfView;
  if (!renderer->SetFrameSize(options.width, options.height)) {
    return Fail("not enough memory for frames of " + std::to_string(options.width) + " x " +
                std::to_string(options.height));
  }
  const Clock::time_point loadStart = Clock::now();
  if (!renderer->LoadTerrain(platform::PathFromUtf8(options.terrain))) return 1;  // it has said why on standard error
  const double loadMs = MillisecondsSince(loadStart);

  renderer->display = &pages.Get();  // only now: loading shows no progress lines here
  const int32_t threads = options.threads > 0 ? options.threads : render::DefaultRenderThreads();
  render::SetRenderThreads(threads);
  std::optional<camera_path::CameraPath> path;
  // Without keys `path` stays empty, and Flight then uses the scripted camera and frame count of
  // the options.
  if (!pathKeys.empty()) {
    path.emplace(std::move(pathKeys), renderer->mapWidth, renderer->mapHeight);
    // Compared as a 64-bit count, before Flight narrows it to int32_t. A 60 s path at 60 fps
    // counts 3600 frames.
    if (snapshot::PathFrameCount(*path, options.film.fps) > snapshot::kMaxFrames) {
      std::fprintf(stderr, "flyover-snapshot: %s: the path is longer than %d frames at %d fps\n",
                   options.film.path.c_str(), snapshot::kMaxFrames, options.film.fps);
      return 2;
    }
  }
  // Flight keeps a reference to `options`, which must therefore outlive it, but takes over the
  // path itself.
  const snapshot::Flight flight(options, std::move(path));
  if (options.film.Films()) return snapshot::FilmFlight(options, flight, *renderer, pages.Get(), threads, loadMs);

  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(flight.Frames()));
  for (int32_t n = 0; n < flight.Frames(); ++n) {
    // Outside the timed span, so frame times cover drawing alone. On a scripted flight each call
    // steps on from the camera that the last one left, so frames must be placed once each and in
    // order.
    flight.Place(n, renderer->mapWidth, renderer->mapHeight, renderer->camera);
    const Clock::time_point frameStart = Clock::now();
    const bool drawn = render::RenderFrame(*renderer);
    frameMs.push_back(MillisecondsSince(frameStart));
    if (!drawn) return Fail("frame " + std::to_string(n + 1) + " could not be drawn");
    // PageOnScreen gives the frame just drawn only after this flip; both the hash and the saved
    // picture rely on it.
    pages.Get().Flip();  // as the render thread does after each frame
    if (options.hashes) {
      const uint64_t hash = snapshot::HashPage(pages.Get().PageOnScreen(), options.width, options.height);
      std::printf("%016llX\n", static_cast<unsigned long long>(hash));
    }
  }

  // Printed before the picture is saved, so the times are still reported when saving fails and the
  // exit code is 1.
  Report(options, flight.Frames(), threads, loadMs, snapshot::SummariseFrames(frameMs));
  if (!options.out.empty() &&
      !snapshot::WritePageImage(options.out, pages.Get().PageOnScreen(), options.width, options.height, error)) {
    return Fail(error);
  }
  return 0;
}
