// terrain_renderer.h -- the central record: terrain store, render state, camera and key state.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "input/camera_state.h"
#include "input/movement_controller.h"
#include "terrain/frame_geometry.h"

namespace display {
struct Display;
}

namespace terrain {

using input::CameraState;

// Height in bits 24..31, colour 0x00RRGGBB below it.
using Sample = uint32_t;

constexpr int32_t kTileSize = 256;
// v rounded down to a multiple of the tile size: the low corner of the tile that holds map
// coordinate v, unwrapped and never negative.
constexpr int32_t TileFloor(int32_t v) { return (v / kTileSize) * kTileSize; }
constexpr int kLevelCount = 9;      // level L holds (2^L + 1)^2 samples per tile

// `followedGround` before a height above the ground has been set.
constexpr float kNoGround = -1.0f;

// A gathered tile: its unwrapped low corner and its squared distance from the gathering camera.
struct TileRef {
  float distanceSq;
  int32_t x;
  int32_t y;
};

struct TileRefByDistance {
  bool operator()(const TileRef& a, const TileRef& b) const { return a.distanceSq < b.distanceSq; }
};

// Nearest first; std::multiset inserts an equal key after those present, so ties keep insertion order.
using TileSet = std::multiset<TileRef, TileRefByDistance>;

// The memory a pyramid lies in (tile_pyramid.h lays it out), given back to the system as it was
// taken when the record is destroyed.
class PyramidMemory {
 public:
  virtual ~PyramidMemory() = default;
  virtual std::byte* Data() const = 0;
  // True when the system reads the memory in from a file as it is touched.
  virtual bool Paged() const { return false; }
};

// Where LoadTerrain keeps the pyramid: in memory, or in a cache file mapped into memory (see
// tile_cache.h). By default the cache holds maps whose pyramid would take more than an eighth of
// the memory the process may use.
enum class StoreKind { kByMemory, kInMemory, kCacheFile };

// Where the pyramid of the last LoadTerrain came from.
enum class PyramidSource { kNone, kMemory, kCacheBuilt, kCacheReused };

// The render target is stored in strips of kStripColumns render columns, each strip its rows one
// after the other, bottom row first, kStripColumns words a row (the last strip's row too, however
// few of its columns the frame has). A span's columns share cache lines as in rows of the whole
// width, while a column's walk up its rows stays within a few pages.
constexpr int32_t kStripColumns = 64;

// The words of one strip of a frame `height` rows high.
constexpr std::size_t StripWords(int32_t height) { return static_cast<std::size_t>(kStripColumns) * height; }

// Where the word of `row` and `column` lies in a frame `height` rows high.
constexpr std::size_t FrameIndex(int32_t height, int32_t row, int32_t column) {
  return static_cast<std::size_t>(column / kStripColumns) * StripWords(height) +
         static_cast<std::size_t>(row) * kStripColumns + static_cast<std::size_t>(column % kStripColumns);
}

// The render target is a large block too, in huge pages where the system offers them.
struct RenderTargetRelease {
  std::size_t bytes = 0;
  void operator()(uint32_t* target) const;
};
using RenderTarget = std::unique_ptr<uint32_t[], RenderTargetRelease>;

// Scratch of the sky pass, one entry per render column, sized with the frame. Bands of columns
// drawn side by side use their own columns' entries only.
struct SkyColumns {
  std::vector<uint32_t> glow;     // the glow colour of the column's angle step
  std::vector<int32_t> firstRow;  // the first row the fill to the top gives the column
  std::vector<int32_t> runEnd;    // at the first column of a run of equal glows, the column after it
};

// The camera and key state (`camera`, `keyDown`, `keyTime`, `lock`) come from the movement
// controller, which is also the renderer's face to the window as its InputListener.
class TerrainRenderer : public input::MovementController {
 public:
  TerrainRenderer();
  TerrainRenderer(const TerrainRenderer&) = delete;
  TerrainRenderer& operator=(const TerrainRenderer&) = delete;

  // Tile pyramid. Render thread, during loading: AllocatePyramid, then every map row once through
  // StoreRow (StoreFineRow for 16-bit heights), or through StoreHeightRow and later
  // StoreAlbedoRow, then DeriveCoarseLevels.
  bool AllocatePyramid();                              // false when memory runs out
  // Lays the pyramid out in `memory`, which holds LayOutPyramid's bytes for this map, and keeps it.
  // `empty`: nothing is stored there yet, so the line heights are set to bound nothing; else
  // memory holds a whole pyramid. False when memory runs out for the level tables.
  bool UsePyramidMemory(std::unique_ptr<PyramidMemory> memory, bool empty);
  // Map row y from its mapWidth heights and 3 * mapWidth colour bytes (blue, green, red). Calls
  // for different rows may run at once on different threads.
  void StoreRow(int32_t y, const uint8_t* heights, const uint8_t* bgr);
  // The same from 16-bit heights v, each standing for v / 32: the plane keeps v, the sample word
  // its whole part up to 255.
  void StoreFineRow(int32_t y, const uint16_t* heights, const uint8_t* bgr);
  void StoreHeightRow(int32_t y, const uint8_t* row);  // mapWidth heights of map row y
  void StoreAlbedoRow(int32_t y, const uint8_t* row);  // 3 * mapWidth bytes, blue green red
  // Makes levels 7 to 0 from level 8 on several threads; false when `stopRequested` cut it short.
  bool DeriveCoarseLevels();
  // The same for tile t alone, with its line heights.
  void DeriveTileLevels(int64_t t);

  // The grid of the tile whose unwrapped origin is (x, y), at `level`, wrapping beyond the map.
  const Sample* TileGrid(int level, int32_t x, int32_t y) const;
  // For a pyramid the system pages in from its cache file: asks for the grids that frames around
  // the camera at (x, y) are about to draw to be read in the background, so that frames do not
  // wait on the disk. Does its work when the camera enters another tile. Render thread.
  void PrefetchAround(float x, float y);
  // That tile's line heights (tile_line_heights.h): for a map of 8-bit heights, or of 16-bit ones.
  const uint8_t* TileLineHeights(int32_t x, int32_t y) const;
  const uint16_t* TileFineLineHeights(int32_t x, int32_t y) const;
  // For a map with 16-bit heights, the heights of a grid's samples (as TileGrid returns it), at
  // the samples' own indices.
  const uint16_t* FineHeights(const Sample* grid) const { return heightPlane + (grid - sampleStore); }

  // Reads the height and colour maps from `directory` into the pyramid and allocates the render
  // target at the frame's size (SetFrameSize). On failure `loadError` says which file and what is
  // wrong; it stays empty when the load was abandoned because `stopRequested` was set.
  bool LoadTerrain(const std::filesystem::path& directory = ".");

  // Frames from now on resolve into pages of pageWidth x pageHeight (kMinPageSide to
  // kMaxPageSide), seen through `fieldOfView`: sets `geometry` and makes the render target, the
  // column state and the sky's scratch for it, the only allocation of a change of size; nothing
  // when they are as they were. Render thread, between frames. False when memory runs out: there
  // is then no render target.
  bool SetFrameSize(int32_t pageWidth, int32_t pageHeight);

  int32_t mapWidth = 0;
  int32_t mapHeight = 0;
  display::Display* display = nullptr;                 // not owned
  bool fineHeights = false;                            // set before AllocatePyramid: 16-bit heights
  std::unique_ptr<PyramidMemory> pyramidMemory;        // what the three parts below lie in
  Sample* sampleStore = nullptr;                       // every grid of every level
  // With 16-bit heights, each sample's height times 32, at the sample's own index; else null.
  uint16_t* heightPlane = nullptr;
  int32_t tilesX = 0;
  int32_t tilesY = 0;
  std::unique_ptr<Sample*[]> levels[kLevelCount];     // per level, tilesX * tilesY grid pointers
  // Per tile, kLineHeightsPerTile bounds of its lines' heights, bounding nothing (255, or 65535)
  // until DeriveCoarseLevels: for 8-bit heights, or else for 16-bit ones; the other is null.
  uint8_t* lineHeights = nullptr;
  uint16_t* fineLineHeights = nullptr;
  // The frame's size and the view constants that follow from it and `fieldOfView`.
  FrameGeometry geometry = MakeFrameGeometry(kClassicPageWidth, kClassicPageHeight);
  double fieldOfView = 0.0;  // degrees across; 0 for the classic vertical field of view
  // Filled height per render column, quarter rows; one entry more, past the last column, stands
  // for a column that nothing ever raises, where a span clipped at the frame's right edge ends.
  std::vector<int32_t> columnTop;
  // Per render column, the colour sums of its partial row's filled sub-rows (column_span_writer.h).
  std::vector<uint32_t> columnCarry;
  int32_t quadrant = 0;
  float nearPlane[3] = {};
  float leftPlane[3] = {};
  float rightPlane[3] = {};
  TileSet tileSet;
  CameraState view{};                                  // this frame's snapshot of `camera`
  float followedGround = kNoGround;                    // the ground a set height is above
  bool groundSettled = true;                           // it has reached the ground it follows
  int32_t gatherTileX = 0;
  int32_t gatherTileY = 0;
  float sinHeading = 0.0f;
  float cosHeading = 0.0f;
  RenderTarget frame;                                  // render target of geometry.width x geometry.height, in strips
  SkyColumns skyColumns;
  std::vector<SweepStep> skySweep;                     // SkySweep(geometry)
  float stepDepth = 0.0f;                              // rasteriser scratch
  float stepLateral = 0.0f;
  int32_t stepIndex = 0;

  StoreKind storeKind = StoreKind::kByMemory;
  std::filesystem::path cacheFolder;       // for the cache files; empty: platform::CacheFolder()
  PyramidSource pyramidSource = PyramidSource::kNone;
  int32_t prefetchTileX = -1;              // the tile PrefetchAround last worked for
  int32_t prefetchTileY = -1;
  std::string loadError;                   // why the last LoadTerrain failed, "" if it was abandoned
  // Where LoadTerrain's progress texts go; when empty, to `display`'s status text.
  std::function<void(const char*)> statusSink;
  std::atomic<bool> stopRequested{false};  // set by the user-interface thread when the program closes
};

// The one renderer, constructed on first use and destroyed at process exit.
TerrainRenderer& GetTerrainRenderer();

// For tests that run the program more than once in a process: replaces the one renderer with a
// new one at the same address (no terrain, no stop request, keys up). Only while no thread uses it.
void ResetTerrainRenderer();

}  // namespace terrain
