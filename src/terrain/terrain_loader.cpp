// terrain_loader.cpp -- LoadTerrain: the height and colour pictures into the pyramid, then `frame`.
#include <cstdio>
#include <memory>
#include <string>

#include "display/display.h"
#include "platform/utf8_path.h"
#include "terrain/cache_build.h"
#include "terrain/png_map_rows.h"
#include "terrain/pyramid_place.h"
#include "terrain/row_store.h"
#include "terrain/terrain_renderer.h"
#include "terrain/tga_row_reader.h"
#include "terrain/tile_cache.h"

namespace terrain {

namespace {

constexpr const char* kLoadingHeight = "loading height...";
constexpr const char* kLoadingAlbedo = "loading height...done\nloading albedo..";
constexpr const char* kGenerating = "loading height...done\nloading albedo..done\ngenerating terrain..";
constexpr const char* kGenerated = "loading height...done\nloading albedo..done\ngenerating terrain..done";

void ShowStatus(TerrainRenderer& r, const char* text) {
  if (r.statusSink) {
    r.statusSink(text);
  } else if (r.display != nullptr) {
    r.display->SetStatusText(text);
  }
}

// A picture's PNG file when there is one, else its TGA file; with both, standard error says that
// the PNG is read.
template <typename PngOpen, typename TgaOpen>
std::unique_ptr<MapRows> OpenPicture(const std::filesystem::path& directory, const char* pngName,
                                     const char* tgaName, PngOpen openPng, TgaOpen openTga) {
  std::error_code ec;
  if (!std::filesystem::exists(directory / pngName, ec)) return openTga();
  if (std::filesystem::exists(directory / tgaName, ec)) {
    std::fprintf(stderr, "%s and %s are both in %s: reading %s\n", pngName, tgaName, platform::Utf8Of(directory).c_str(),
                 pngName);
  }
  return openPng();
}

template <typename Rows, typename Requirement>
std::unique_ptr<MapRows> Opened(const std::filesystem::path& directory, const Requirement& req, std::string& error) {
  auto rows = std::make_unique<Rows>();
  if (!rows->Open(directory, req, error)) return nullptr;
  return rows;
}

std::unique_ptr<MapRows> OpenHeight(const std::filesystem::path& directory, std::string& error) {
  return OpenPicture(
      directory, "height.png", "height.tga",
      [&] { return Opened<PngMapRows>(directory, PngRequirement{"height.png", image::kPngGrey, true, 0, 0, nullptr}, error); },
      [&] { return Opened<TgaRowReader>(directory, TgaRequirement{"height.tga", 3, 8, 0, 0, nullptr}, error); });
}

std::unique_ptr<MapRows> OpenAlbedo(const std::filesystem::path& directory, const MapRows& height, std::string& error) {
  const int32_t w = height.Width();
  const int32_t h = height.Height();
  return OpenPicture(
      directory, "albedo.png", "albedo.tga",
      [&] { return Opened<PngMapRows>(directory, PngRequirement{"albedo.png", image::kPngRgb, false, w, h, height.Name()}, error); },
      [&] { return Opened<TgaRowReader>(directory, TgaRequirement{"albedo.tga", 2, 24, w, h, height.Name()}, error); });
}

// The pyramid built into its new cache file, which is kept and then mapped for the renderer.
LoadOutcome BuildAndMapCache(TerrainRenderer& r, MapRows& height, MapRows& albedo, PyramidPlace& place) {
  if (const LoadOutcome outcome = BuildTileCache(r, height, albedo, *place.newCache); outcome != LoadOutcome::kDone) {
    return outcome;
  }
  if (std::string problem; !place.newCache->Keep(place.cacheFolder, problem)) {
    std::fprintf(stderr, "the tile cache in %s is not kept: %s\n", platform::Utf8Of(place.cacheFolder).c_str(), problem.c_str());
  }
  std::string problem = "not enough memory for the level tables";
  std::unique_ptr<PyramidMemory> mapped = place.newCache->Map(problem);
  if (!mapped || !r.UsePyramidMemory(std::move(mapped), false)) {
    r.loadError = "the tile cache in " + platform::Utf8Of(place.cacheFolder) + " cannot be read: " + problem;
    return LoadOutcome::kFailed;
  }
  return LoadOutcome::kDone;
}

// Both pictures' headers are checked before any terrain memory is taken. Then the pyramid is
// read back from its cache file, or both pictures are read in one pass, row by row, into memory
// or into a new cache file.
LoadOutcome LoadPyramidAndFrame(TerrainRenderer& r, const std::filesystem::path& directory) {
  ShowStatus(r, kLoadingHeight);
  const std::unique_ptr<MapRows> height = OpenHeight(directory, r.loadError);
  if (!height) return LoadOutcome::kFailed;
  r.mapWidth = height->Width();
  r.mapHeight = height->Height();
  r.fineHeights = height->BytesPerPixel() == 2;

  ShowStatus(r, kLoadingAlbedo);
  const std::unique_ptr<MapRows> albedo = OpenAlbedo(directory, *height, r.loadError);
  if (!albedo) return LoadOutcome::kFailed;
  PyramidPlace place = PlacePyramid(r, directory, *height, *albedo);
  LoadOutcome outcome = place.outcome;
  if (outcome == LoadOutcome::kDone && place.newCache) {
    outcome = BuildAndMapCache(r, *height, *albedo, place);
  } else if (outcome == LoadOutcome::kDone && !place.complete) {
    outcome = StoreAllRows(r, *height, *albedo);
  }
  if (outcome != LoadOutcome::kDone) return outcome;

  // A pyramid read or built in a cache file has its coarse levels already.
  const bool derived = place.complete || place.newCache;
  if (r.stopRequested.load(std::memory_order_relaxed)) return LoadOutcome::kAbandoned;
  ShowStatus(r, kGenerating);
  if (!derived && !r.DeriveCoarseLevels()) return LoadOutcome::kAbandoned;
  ShowStatus(r, kGenerated);

  if (r.stopRequested.load(std::memory_order_relaxed)) return LoadOutcome::kAbandoned;
  if (!r.SetFrameSize(r.geometry.pageWidth, r.geometry.height)) {
    r.loadError = "not enough memory for the render target";
    return LoadOutcome::kFailed;
  }
  return LoadOutcome::kDone;
}

}  // namespace

bool TerrainRenderer::LoadTerrain(const std::filesystem::path& directory) {
  loadError.clear();
  pyramidSource = PyramidSource::kNone;
  const LoadOutcome outcome = LoadPyramidAndFrame(*this, directory);
  // An abandoned load is the program closing: it says nothing.
  if (outcome == LoadOutcome::kFailed) std::fprintf(stderr, "%s\n", loadError.c_str());
  return outcome == LoadOutcome::kDone;
}

}  // namespace terrain
