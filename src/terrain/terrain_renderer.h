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

// Gives the sample store back to the system, which needs the block's size.
struct SampleStoreRelease {
  std::size_t bytes = 0;
  void operator()(Sample* store) const;
};
using SampleStore = std::unique_ptr<Sample[], SampleStoreRelease>;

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
  // StoreRow, or through StoreHeightRow and later StoreAlbedoRow, then DeriveCoarseLevels.
  bool AllocatePyramid();                              // false when memory runs out
  // Map row y from its mapWidth heights and 3 * mapWidth colour bytes (blue, green, red). Calls
  // for different rows may run at once on different threads.
  void StoreRow(int32_t y, const uint8_t* heights, const uint8_t* bgr);
  void StoreHeightRow(int32_t y, const uint8_t* row);  // mapWidth heights of map row y
  void StoreAlbedoRow(int32_t y, const uint8_t* row);  // 3 * mapWidth bytes, blue green red
  // Makes levels 7 to 0 from level 8 on several threads; false when `stopRequested` cut it short.
  bool DeriveCoarseLevels();

  // The grid of the tile whose unwrapped origin is (x, y), at `level`, wrapping beyond the map.
  const Sample* TileGrid(int level, int32_t x, int32_t y) const;
  // That tile's line heights (tile_line_heights.h).
  const uint8_t* TileLineHeights(int32_t x, int32_t y) const;

  // Reads height.tga and albedo.tga from `directory` into the pyramid and allocates the render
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
  SampleStore sampleStore;                             // every grid of every level
  int32_t tilesX = 0;
  int32_t tilesY = 0;
  std::unique_ptr<Sample*[]> levels[kLevelCount];     // per level, tilesX * tilesY grid pointers
  // Per tile, kLineHeightsPerTile bounds of its lines' heights: 255 until DeriveCoarseLevels.
  std::unique_ptr<uint8_t[]> lineHeights;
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
  std::unique_ptr<uint32_t[]> frame;                   // render target, geometry.height rows of geometry.width
  SkyColumns skyColumns;
  std::vector<SweepStep> skySweep;                     // SkySweep(geometry)
  float stepDepth = 0.0f;                              // rasteriser scratch
  float stepLateral = 0.0f;
  int32_t stepIndex = 0;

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
