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

// Buffers for a few rows of each picture, or an error naming the picture they could not be had
// for. The heights' buffers are of 16-bit words, which hold a row of either kind of heights.
class RowBuffers {
 public:
  bool Allocate(const MapRows& height, const MapRows& albedo, int32_t rows, std::string& error) {
    heightRow_ = static_cast<std::size_t>(height.Width());
    colourRow_ = static_cast<std::size_t>(albedo.RowBytes());
    heightWords_.reset(new (std::nothrow) uint16_t[heightRow_ * rows]);
    colours_.reset(new (std::nothrow) uint8_t[colourRow_ * rows]);
    if (heightWords_ && colours_) return true;
    error = std::string(heightWords_ ? albedo.Name() : height.Name()) + ": not enough memory for a row buffer";
    return false;
  }

  bool Allocated() const { return heightWords_ != nullptr; }

  // Reads map row y of both pictures into buffer row k; ReadSome only of those whose rows come in
  // any order (`inAnyOrder` true) or only of the others (false).
  bool Read(int32_t k, int32_t y, MapRows& height, MapRows& albedo, std::string& error) {
    return height.ReadMapRow(y, Heights(k), error) && albedo.ReadMapRow(y, Colours(k), error);
  }
  bool ReadSome(bool inAnyOrder, int32_t k, int32_t y, MapRows& height, MapRows& albedo, std::string& error) {
    return (height.InAnyOrder() != inAnyOrder || height.ReadMapRow(y, Heights(k), error)) &&
           (albedo.InAnyOrder() != inAnyOrder || albedo.ReadMapRow(y, Colours(k), error));
  }

  // Stores buffer row k as map row y.
  void Store(TerrainRenderer& r, int32_t k, int32_t y) {
    if (r.fineHeights) {
      r.StoreFineRow(y, heightWords_.get() + heightRow_ * k, Colours(k));
    } else {
      r.StoreRow(y, Heights(k), Colours(k));
    }
  }

 private:
  uint8_t* Heights(int32_t k) { return reinterpret_cast<uint8_t*>(heightWords_.get() + heightRow_ * k); }
  uint8_t* Colours(int32_t k) { return colours_.get() + colourRow_ * k; }

  std::size_t heightRow_ = 0;
  std::size_t colourRow_ = 0;
  std::unique_ptr<uint16_t[]> heightWords_;
  std::unique_ptr<uint8_t[]> colours_;
};

// Reads every row of both pictures and stores it, in bands of rows. Pictures whose rows can be
// read in any order share the bands out over several threads; otherwise the calling thread reads
// the picture that comes in order from the top of the map down while helpers read the other one
// and store the bands. Between rows the load gives way to a stop request. When reads fail, the
// error names the first row that failed in the order the rows are read.
Outcome StoreAllRows(TerrainRenderer& r, MapRows& height, MapRows& albedo) {
  std::mutex errorLock;
  int64_t failedAt = r.mapHeight;  // the failed row's place in the order of reading
  const auto fail = [&](int64_t at, const std::string& error) {
    const std::lock_guard<std::mutex> hold(errorLock);
    if (at < failedAt) {
      failedAt = at;
      r.loadError = error;
    }
    return false;
  };
  const int32_t rowsPerBand = std::min(kRowsPerBand, r.mapHeight);
  const int64_t bands = (r.mapHeight + kRowsPerBand - 1) / kRowsPerBand;
  const auto bandRows = [&](int64_t band) {
    return std::min<int32_t>(kRowsPerBand, r.mapHeight - static_cast<int32_t>(band) * kRowsPerBand);
  };
  bool done = false;
  if (height.InAnyOrder() && albedo.InAnyOrder()) {
    done = RunPieces(bands, [&](int64_t band) {
      const int32_t first = static_cast<int32_t>(band) * kRowsPerBand;
      RowBuffers rows;
      std::string error;
      if (!rows.Allocate(height, albedo, 1, error)) return fail(first, error);
      for (int32_t y = first; y < first + bandRows(band); ++y) {
        if (r.stopRequested.load(std::memory_order_relaxed)) return false;
        if (!rows.Read(0, y, height, albedo, error)) return fail(y, error);
        rows.Store(r, 0, y);
      }
      return true;
    });
  } else {
    // Band b holds the reading's rows 16 b onwards, map rows mapHeight - 1 - 16 b downwards.
    std::vector<RowBuffers> slots(kPipelineSlots);
    done = RunPipeline(
        bands,
        [&](int64_t band, int slot) {
          RowBuffers& rows = slots[static_cast<std::size_t>(slot)];
          std::string error;
          const int64_t first = band * kRowsPerBand;
          if (!rows.Allocated() && !rows.Allocate(height, albedo, rowsPerBand, error)) return fail(first, error);
          for (int32_t k = 0; k < bandRows(band); ++k) {
            if (r.stopRequested.load(std::memory_order_relaxed)) return false;
            if (!rows.ReadSome(false, k, r.mapHeight - 1 - static_cast<int32_t>(first + k), height, albedo, error)) {
              return fail(first + k, error);
            }
          }
          return true;
        },
        [&](int64_t band, int slot) {
          RowBuffers& rows = slots[static_cast<std::size_t>(slot)];
          std::string error;
          const int64_t first = band * kRowsPerBand;
          for (int32_t k = 0; k < bandRows(band); ++k) {
            const int32_t y = r.mapHeight - 1 - static_cast<int32_t>(first + k);
            if (!rows.ReadSome(true, k, y, height, albedo, error)) return fail(first + k, error);
            rows.Store(r, k, y);
          }
          return true;
        });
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
  r.fineHeights = height->BytesPerPixel() == 2;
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
