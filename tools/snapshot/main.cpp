// main.cpp -- flyover-snapshot: renders a scripted flight without a window, times it, saves a page.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "display/memory_display.h"
#include "platform/program.h"
#include "platform/utf8_path.h"
#include "render/frame_driver.h"
#include "terrain/terrain_renderer.h"
#include "tools/snapshot/flight.h"
#include "tools/snapshot/frame_stats.h"
#include "tools/snapshot/output_check.h"
#include "tools/snapshot/page_hash.h"
#include "tools/snapshot/page_image.h"
#include "tools/snapshot/snapshot_options.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

uint32_t NoTime() { return 0; }  // no key is ever held, so time never matters

int Fail(const std::string& message) {
  std::fprintf(stderr, "flyover-snapshot: %s\n", message.c_str());
  return 1;
}

void Report(const snapshot::Options& options, int32_t threads, double loadMs, const snapshot::FrameStats& stats) {
  if (options.json) {
    std::printf("{\"load_ms\": %.3f, \"frames\": %d, \"threads\": %d, \"width\": %d, \"height\": %d, "
                "\"frame_ms_min\": %.3f, \"frame_ms_median\": %.3f, \"frame_ms_max\": %.3f}\n",
                loadMs, options.frames, threads, options.width, options.height, stats.minMs, stats.medianMs,
                stats.maxMs);
    return;
  }
  std::printf("load: %.1f ms\n", loadMs);
  std::printf("frames: %d of %d x %d on %d threads, min %.3f ms, median %.3f ms, max %.3f ms, %.1f fps\n",
              options.frames, options.width, options.height, threads, stats.minMs, stats.medianMs, stats.maxMs,
              stats.fps);
}

}  // namespace

int platform::ProgramMain(int argc, char** argv) {
  snapshot::Options options;
  const command_line::Parsed parsed = snapshot::ParseOptions(argc, argv, options);
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(snapshot::kProgram, parsed);
  // Before the load and the frames, which may take minutes.
  std::string error;
  if (!options.out.empty() &&
      (!snapshot::IsWritablePictureName(options.out, error) || !snapshot::CheckOutputWritable(options.out, error))) {
    return Fail(error);
  }

  display::MemoryDisplay pages(options.width, options.height);  // outlives the renderer that points at it
  auto renderer = std::make_unique<terrain::TerrainRenderer>();
  renderer->tickCount = NoTime;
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
  renderer->camera = {options.x, options.y, 0.0f, options.heading, options.horizon};

  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(options.frames));
  for (int32_t n = 0; n < options.frames; ++n) {
    if (n > 0) snapshot::StepCamera(renderer->camera, options.stepX, options.stepY, options.stepHeading);
    const Clock::time_point frameStart = Clock::now();
    const bool drawn = render::RenderFrame(*renderer);
    frameMs.push_back(MillisecondsSince(frameStart));
    if (!drawn) return Fail("frame " + std::to_string(n + 1) + " could not be drawn");
    pages.Get().Flip();  // as the render thread does after each frame
    if (options.hashes) {
      const uint64_t hash = snapshot::HashPage(pages.Get().PageOnScreen(), options.width, options.height);
      std::printf("%016llX\n", static_cast<unsigned long long>(hash));
    }
  }

  Report(options, threads, loadMs, snapshot::SummariseFrames(frameMs));
  if (!options.out.empty() &&
      !snapshot::WritePageImage(options.out, pages.Get().PageOnScreen(), options.width, options.height, error)) {
    return Fail(error);
  }
  return 0;
}
