// terrain_loader.cpp -- LoadTerrain: height.tga and albedo.tga into the pyramid, then `frame`.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "display/display.h"
#include "terrain/load_workers.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tga_row_reader.h"

namespace terrain {

namespace {

constexpr const char* kLoadingHeight = "loading height...";
constexpr const char* kLoadingAlbedo = "loading height...done\nloading albedo..";
constexpr const char* kGenerating = "loading height...done\nloading albedo..done\ngenerating terrain..";
constexpr const char* kGenerated = "loading height...done\nloading albedo..done\ngenerating terrain..done";

enum class Outcome { kDone, kFailed, kAbandoned };

void ShowStatus(TerrainRenderer& r, const char* text) {
  if (r.statusSink) {
    r.statusSink(text);
  } else if (r.display != nullptr) {
    r.display->SetStatusText(text);
  }
}

// Map rows are shared out in bands of this many, each band read into one pair of buffers.
constexpr int32_t kRowsPerBand = 16;

// Reads every row of both images and stores it, on several threads. Between rows each thread
// gives way to a stop request. When reads fail, the error names the lowest map row that failed.
Outcome StoreAllRows(TerrainRenderer& r, const TgaRowReader& height, const TgaRowReader& albedo) {
  std::mutex errorLock;
  int32_t failedRow = r.mapHeight;
  const int64_t bands = (r.mapHeight + kRowsPerBand - 1) / kRowsPerBand;
  const bool done = RunPieces(bands, [&](int64_t band) {
    const auto fail = [&](int32_t y, const std::string& error) {
      const std::lock_guard<std::mutex> hold(errorLock);
      if (y < failedRow) {
        failedRow = y;
        r.loadError = error;
      }
      return false;
    };
    const int32_t first = static_cast<int32_t>(band) * kRowsPerBand;
    std::unique_ptr<uint8_t[]> heights(new (std::nothrow) uint8_t[static_cast<std::size_t>(height.RowBytes())]);
    std::unique_ptr<uint8_t[]> colours(new (std::nothrow) uint8_t[static_cast<std::size_t>(albedo.RowBytes())]);
    if (!heights || !colours) {
      return fail(first, std::string(heights ? albedo.Name() : height.Name()) + ": not enough memory for a row buffer");
    }
    std::string error;
    for (int32_t y = first; y < std::min(first + kRowsPerBand, r.mapHeight); ++y) {
      if (r.stopRequested.load(std::memory_order_relaxed)) return false;
      if (!height.ReadMapRow(y, heights.get(), error) || !albedo.ReadMapRow(y, colours.get(), error)) {
        return fail(y, error);
      }
      r.StoreRow(y, heights.get(), colours.get());
    }
    return true;
  });
  if (done) return Outcome::kDone;
  return r.loadError.empty() ? Outcome::kAbandoned : Outcome::kFailed;
}

// The height header is checked before any terrain memory is taken, the colour header before any
// row is read; then both images are read in one pass, row by row.
Outcome LoadPyramidAndFrame(TerrainRenderer& r, const std::filesystem::path& directory) {
  ShowStatus(r, kLoadingHeight);
  TgaRowReader height;
  if (!height.Open(directory, {"height.tga", 3, 8, 0, 0, nullptr}, r.loadError)) return Outcome::kFailed;
  r.mapWidth = height.Width();
  r.mapHeight = height.Height();
  if (!r.AllocatePyramid()) {
    r.loadError = "height.tga: not enough memory for a " + std::to_string(r.mapWidth) + " x " +
                  std::to_string(r.mapHeight) + " map";
    return Outcome::kFailed;
  }

  ShowStatus(r, kLoadingAlbedo);
  TgaRowReader albedo;
  if (!albedo.Open(directory, {"albedo.tga", 2, 24, r.mapWidth, r.mapHeight, "height.tga"}, r.loadError)) {
    return Outcome::kFailed;
  }
  if (const Outcome outcome = StoreAllRows(r, height, albedo); outcome != Outcome::kDone) return outcome;

  if (r.stopRequested.load(std::memory_order_relaxed)) return Outcome::kAbandoned;
  ShowStatus(r, kGenerating);
  if (!r.DeriveCoarseLevels()) return Outcome::kAbandoned;
  ShowStatus(r, kGenerated);

  if (r.stopRequested.load(std::memory_order_relaxed)) return Outcome::kAbandoned;
  if (!r.SetFrameSize(r.geometry.pageWidth, r.geometry.height)) {
    r.loadError = "not enough memory for the render target";
    return Outcome::kFailed;
  }
  return Outcome::kDone;
}

}  // namespace

bool TerrainRenderer::LoadTerrain(const std::filesystem::path& directory) {
  loadError.clear();
  const Outcome outcome = LoadPyramidAndFrame(*this, directory);
  // An abandoned load is the program closing: it says nothing.
  if (outcome == Outcome::kFailed) std::fprintf(stderr, "%s\n", loadError.c_str());
  return outcome == Outcome::kDone;
}

}  // namespace terrain
