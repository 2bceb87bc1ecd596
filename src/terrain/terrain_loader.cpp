// terrain_loader.cpp -- LoadTerrain: the height and colour pictures into the pyramid, then `frame`.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "display/display.h"
#include "terrain/load_workers.h"
#include "terrain/terrain_renderer.h"
#include "terrain/png_map_rows.h"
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

// A row buffer for each picture, or an error naming the picture it could not be had for. The
// heights' buffer is of 16-bit words, which hold a row of either kind of heights.
struct RowBuffers {
  std::unique_ptr<uint16_t[]> heightWords;
  std::unique_ptr<uint8_t[]> colours;

  bool Allocate(const MapRows& height, const MapRows& albedo, std::string& error) {
    heightWords.reset(new (std::nothrow) uint16_t[static_cast<std::size_t>(height.Width())]);
    colours.reset(new (std::nothrow) uint8_t[static_cast<std::size_t>(albedo.RowBytes())]);
    if (heightWords && colours) return true;
    error = std::string(heightWords ? albedo.Name() : height.Name()) + ": not enough memory for a row buffer";
    return false;
  }

  uint8_t* Heights() { return reinterpret_cast<uint8_t*>(heightWords.get()); }

  bool Read(int32_t y, MapRows& height, MapRows& albedo, std::string& error) {
    return height.ReadMapRow(y, Heights(), error) && albedo.ReadMapRow(y, colours.get(), error);
  }

  // The heights of a 16-bit picture stand for v / 32: within the range of an 8-bit map they are
  // kept to their whole part, and above it held at 255.
  void Store(TerrainRenderer& r, int32_t y, const MapRows& height) {
    if (height.BytesPerPixel() == 2) {
      uint8_t* bytes = Heights();
      for (int32_t x = 0; x < r.mapWidth; ++x) bytes[x] = static_cast<uint8_t>(std::min(heightWords[x] >> 5, 255));
    }
    r.StoreRow(y, Heights(), colours.get());
  }
};

// Reads every row of both pictures and stores it. Pictures whose rows can be read in any order
// are shared out in bands over several threads; otherwise the rows are read one by one from the
// top of the map down. Between rows the load gives way to a stop request. When reads fail, the
// error names the map row nearest the start of the stored order that failed.
Outcome StoreAllRows(TerrainRenderer& r, MapRows& height, MapRows& albedo) {
  std::mutex errorLock;
  int32_t failedRow = r.mapHeight;
  const auto fail = [&](int32_t y, const std::string& error) {
    const std::lock_guard<std::mutex> hold(errorLock);
    if (y < failedRow) {
      failedRow = y;
      r.loadError = error;
    }
    return false;
  };
  bool done = true;
  if (height.InAnyOrder() && albedo.InAnyOrder()) {
    const int64_t bands = (r.mapHeight + kRowsPerBand - 1) / kRowsPerBand;
    done = RunPieces(bands, [&](int64_t band) {
      const int32_t first = static_cast<int32_t>(band) * kRowsPerBand;
      RowBuffers rows;
      std::string error;
      if (!rows.Allocate(height, albedo, error)) return fail(first, error);
      for (int32_t y = first; y < std::min(first + kRowsPerBand, r.mapHeight); ++y) {
        if (r.stopRequested.load(std::memory_order_relaxed)) return false;
        if (!rows.Read(y, height, albedo, error)) return fail(y, error);
        rows.Store(r, y, height);
      }
      return true;
    });
  } else {
    RowBuffers rows;
    std::string error;
    done = rows.Allocate(height, albedo, error) || fail(0, error);
    for (int32_t y = r.mapHeight - 1; done && y >= 0; --y) {
      if (r.stopRequested.load(std::memory_order_relaxed)) return Outcome::kAbandoned;
      if (!rows.Read(y, height, albedo, error)) {
        done = fail(y, error);
      } else {
        rows.Store(r, y, height);
      }
    }
  }
  if (done) return Outcome::kDone;
  return r.loadError.empty() ? Outcome::kAbandoned : Outcome::kFailed;
}

// A picture's PNG file when there is one, else its TGA file; with both, standard error says that
// the PNG is read.
template <typename PngOpen, typename TgaOpen>
std::unique_ptr<MapRows> OpenPicture(const std::filesystem::path& directory, const char* pngName,
                                     const char* tgaName, PngOpen openPng, TgaOpen openTga) {
  std::error_code ec;
  if (!std::filesystem::exists(directory / pngName, ec)) return openTga();
  if (std::filesystem::exists(directory / tgaName, ec)) {
    std::fprintf(stderr, "%s and %s are both in %s: reading %s\n", pngName, tgaName, directory.string().c_str(),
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

// The height header is checked before any terrain memory is taken, the colour header before any
// row is read; then both pictures are read in one pass, row by row.
Outcome LoadPyramidAndFrame(TerrainRenderer& r, const std::filesystem::path& directory) {
  ShowStatus(r, kLoadingHeight);
  const std::unique_ptr<MapRows> height = OpenHeight(directory, r.loadError);
  if (!height) return Outcome::kFailed;
  r.mapWidth = height->Width();
  r.mapHeight = height->Height();
  if (!r.AllocatePyramid()) {
    r.loadError = std::string(height->Name()) + ": not enough memory for a " + std::to_string(r.mapWidth) + " x " +
                  std::to_string(r.mapHeight) + " map";
    return Outcome::kFailed;
  }

  ShowStatus(r, kLoadingAlbedo);
  const std::unique_ptr<MapRows> albedo = OpenAlbedo(directory, *height, r.loadError);
  if (!albedo) return Outcome::kFailed;
  if (const Outcome outcome = StoreAllRows(r, *height, *albedo); outcome != Outcome::kDone) return outcome;

  if (r.stopRequested.load(std::memory_order_relaxed)) return Outcome::kAbandoned;
  ShowStatus(r, kGenerating);
  if (!r.DeriveCoarseLevels()) return Outcome::kAbandoned;
  ShowStatus(r, kGenerated);

  if (r.stopRequested.load(std::memory_order_relaxed)) return Outcome::kAbandoned;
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
