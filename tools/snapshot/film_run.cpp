// film_run.cpp -- the drawing loop on this thread, the writing on another, one page between them.
#include "tools/snapshot/film_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "render/frame_driver.h"
#include "tools/snapshot/frame_sink.h"
#include "tools/snapshot/frame_stats.h"
#include "tools/snapshot/page_handoff.h"
#include "tools/snapshot/page_hash.h"
#include "tools/snapshot/progress_line.h"
#include "tools/snapshot/stop_signals.h"

namespace snapshot {

namespace {

using Clock = std::chrono::steady_clock;

// Films a flight on two threads: this one draws frame n + 1 while the other copies and writes
// frame n. Each round places the camera, renders, waits until the writer has let go of the page
// before, flips, and hands over the new page. Two pages are enough because the flip waits for that
// release. After the loop the handoff is closed and the writer joined; then the errors of both
// sides are brought together and the output is either finished or abandoned.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "flyover-snapshot: %s\n", message.c_str());
  return 1;
}

// The writing thread: each page copied (then let go, so that the next frame can be drawn into it)
// and written. `busySeconds` is the time it spent doing so.
struct Writer {
  FrameSink& sink;
  PageHandoff& handoff;
  std::string error;
  double busySeconds = 0.0;

  void operator()() {
    while (const uint32_t* page = handoff.Take()) {
      const Clock::time_point start = Clock::now();
      const bool taken = sink.TakePage(page, error);
      // Released between copying and writing, so drawing can go on during WriteFrame. A page given
      // meanwhile stays pending until this loop takes it, which holds the drawing thread back when
      // writing is the slower side.
      handoff.Release();
      const bool written = taken && sink.WriteFrame(error);
      busySeconds += SecondsSince(start);
      if (!written) {
        // Without this the drawing thread could wait forever in WaitUntilFree for a page that
        // nobody takes.
        handoff.GiveUp();
        return;
      }
    }
  }
};

// Drawing and writing overlap, so drawSeconds and writeSeconds can add up to more than
// totalSeconds.
struct FilmTimes {
  double totalSeconds;
  double drawSeconds;
  double writeSeconds;
  double waitSeconds;  // the drawing thread waiting for the writer
  FrameStats frames;
};

void Report(const Options& options, const FilmTimes& t, int32_t frames, int32_t width, int32_t height,
            int32_t threads, double loadMs) {
  const std::string& out = options.film.video.empty() ? options.film.framesOut : options.film.video;
  if (options.json) {
    std::printf("{\"load_ms\": %.3f, \"frames\": %d, \"threads\": %d, \"width\": %d, \"height\": %d, \"fps\": %d, "
                "\"film_s\": %.3f, \"draw_s\": %.3f, \"write_s\": %.3f, \"draw_wait_s\": %.3f, "
                "\"frame_ms_median\": %.3f}\n",
                loadMs, frames, threads, width, height, options.film.fps, t.totalSeconds, t.drawSeconds,
                t.writeSeconds, t.waitSeconds, t.frames.medianMs);
    return;
  }
  std::printf("load: %.1f ms\n", loadMs);
  std::printf("film: %d frames of %d x %d at %d fps on %d threads in %.2f s (%.1f frames a second)\n", frames, width,
              height, options.film.fps, threads, t.totalSeconds, frames / t.totalSeconds);
  std::printf("side by side: drawing %.2f s (median frame %.3f ms), writing %.2f s; drawing waited %.2f s for the writer\n",
              t.drawSeconds, t.frames.medianMs, t.writeSeconds, t.waitSeconds);
  std::printf("written: %s\n", out.c_str());
}

}  // namespace

int FilmFlight(const Options& options, const Flight& flight, terrain::TerrainRenderer& renderer, display::Display& pages,
               int32_t threads, double loadMs) {
  const int32_t width = pages.width;
  const int32_t height = pages.height;
  std::string error;
  // Before the sink opens, so that a signal arriving once there is temporary output is noticed in
  // the loop and leads to Abandon.
  CatchStopSignals();
  const std::unique_ptr<FrameSink> sink = options.film.video.empty()
                                              ? OpenPictureSequence(options.film, width, height, error)
                                              : OpenVideo(options.film, width, height, error);
  if (sink == nullptr) return Fail(error);

  PageHandoff handoff;
  Writer writer{*sink, handoff, {}, 0.0};
  // std::ref makes the thread run this very Writer and not a copy, so its error and busySeconds
  // can be read here. No lock guards them, so they are read only after the join.
  std::thread writing(std::ref(writer));
  ProgressLine progress(stderr, isatty(fileno(stderr)) != 0, flight.Frames());
  const Clock::time_point start = Clock::now();
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(flight.Frames()));
  FilmTimes times{};
  std::string failure;
  // Failures leave by break, not return: the thread must still be closed and joined below, as
  // destroying a joinable std::thread ends the program.
  for (int32_t n = 0; n < flight.Frames(); ++n) {
    if (StopRequested()) {
      failure = "stopped by a signal";
      break;
    }
    flight.Place(n, renderer.mapWidth, renderer.mapHeight, renderer.camera);
    const Clock::time_point drawStart = Clock::now();
    const bool drawn = render::RenderFrame(renderer);
    frameMs.push_back(1000.0 * SecondsSince(drawStart));
    if (!drawn) {
      failure = "frame " + std::to_string(n + 1) + " could not be drawn";
      break;
    }
    const Clock::time_point waitStart = Clock::now();
    const bool free = handoff.WaitUntilFree();  // the writer has copied the page before
    times.waitSeconds += SecondsSince(waitStart);
    if (!free) break;  // the writer has failed; it says why
    // Not before the wait: the flip makes the previous page the one that the next frame is drawn
    // into.
    pages.Flip();
    const uint32_t* page = pages.PageOnScreen();
    if (options.hashes) std::printf("%016llX\n", static_cast<unsigned long long>(HashPage(page, width, height)));
    handoff.Give(page);
    progress.Show(n + 1, SecondsSince(start));
  }
  // A page given but not yet taken is still delivered after Close, so the last frame gets written.
  handoff.Close();
  writing.join();
  // This also catches a writer that failed on the last frame, when no further wait could notice
  // it. A drawing failure or a stop signal takes precedence.
  if (failure.empty()) failure = writer.error;
  const Clock::time_point finishStart = Clock::now();
  if (failure.empty()) {
    std::string finishError;
    if (!sink->Finish(finishError)) failure = finishError;
  }
  // Finish runs on this thread but counts as writing.
  times.writeSeconds = writer.busySeconds + SecondsSince(finishStart);
  progress.Clear();
  if (!failure.empty()) {
    sink->Abandon();
    return Fail(failure);
  }
  times.totalSeconds = SecondsSince(start);
  for (const double ms : frameMs) times.drawSeconds += ms / 1000.0;
  times.frames = SummariseFrames(frameMs);
  Report(options, times, flight.Frames(), width, height, threads, loadMs);
  return 0;
}

}  // namespace snapshot
