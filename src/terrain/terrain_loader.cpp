// terrain_loader.cpp -- LoadTerrain: height.tga then albedo.tga into the pyramid, then `frame`.
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "display/display.h"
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

// Reads every stored row of `image` into one reused, zeroed buffer and hands it to `store` with
// its map row. Between rows it gives way to a stop request.
template <typename Store>
Outcome ReadAllRows(TerrainRenderer& r, TgaRowReader& image, Store store) {
  std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[static_cast<std::size_t>(image.RowBytes())]());
  if (!row) {
    r.loadError = std::string(image.Name()) + ": not enough memory for a row buffer";
    return Outcome::kFailed;
  }
  for (int32_t k = 0; k < image.Height(); ++k) {
    if (r.stopRequested.load(std::memory_order_relaxed)) return Outcome::kAbandoned;
    int32_t y = 0;
    if (!image.ReadRow(row.get(), y, r.loadError)) return Outcome::kFailed;
    store(y, row.get());
  }
  return Outcome::kDone;
}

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
  Outcome outcome = ReadAllRows(r, height, [&r](int32_t y, const uint8_t* row) { r.StoreHeightRow(y, row); });
  if (outcome != Outcome::kDone) return outcome;

  ShowStatus(r, kLoadingAlbedo);
  TgaRowReader albedo;
  if (!albedo.Open(directory, {"albedo.tga", 2, 24, r.mapWidth, r.mapHeight, "height.tga"}, r.loadError)) {
    return Outcome::kFailed;
  }
  outcome = ReadAllRows(r, albedo, [&r](int32_t y, const uint8_t* row) { r.StoreAlbedoRow(y, row); });
  if (outcome != Outcome::kDone) return outcome;

  if (r.stopRequested.load(std::memory_order_relaxed)) return Outcome::kAbandoned;
  ShowStatus(r, kGenerating);
  r.DeriveCoarseLevels();
  ShowStatus(r, kGenerated);

  r.frame.reset(new (std::nothrow) uint32_t[static_cast<std::size_t>(kFrameWidth) * kFrameHeight]());
  if (!r.frame) {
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
