// synthetic_terrain.cpp -- terrains from formulas, stored through the pyramid's own row stores.
#include "synthetic_terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace frame_test {

void BuildTerrain(terrain::TerrainRenderer& renderer, int32_t width, int32_t height, const HeightAt& heightAt,
                  const ColourAt& colourAt, HeightBits bits) {
  // The size and the height format are set before AllocatePyramid, which takes no arguments and
  // has only the renderer to learn them from.
  renderer.mapWidth = width;
  renderer.mapHeight = height;
  renderer.fineHeights = bits == HeightBits::kSixteen;
  if (!renderer.AllocatePyramid()) throw std::runtime_error("pyramid allocation failed");
  // One row of each kind is kept and overwritten for every y, so the stores must be called before
  // the next row is computed.
  std::vector<uint8_t> heights(static_cast<std::size_t>(width));
  std::vector<uint16_t> fineHeights(static_cast<std::size_t>(width));
  std::vector<uint8_t> bgr(static_cast<std::size_t>(width) * 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      heights[x] = heightAt(x, y);
      // The largest height gives 32 x 255 = 8160, well within 16 bits.
      fineHeights[x] = static_cast<uint16_t>(32 * heights[x]);
      const uint32_t c = colourAt(x, y);
      // The colour is 0x00RRGGBB and the row wants blue first: 0x00A0B0C0 is stored as C0, B0, A0.
      bgr[3 * x] = static_cast<uint8_t>(c);
      bgr[3 * x + 1] = static_cast<uint8_t>(c >> 8);
      bgr[3 * x + 2] = static_cast<uint8_t>(c >> 16);
    }
    if (renderer.fineHeights) {
      renderer.StoreFineRow(y, fineHeights.data(), bgr.data());
    } else {
      renderer.StoreHeightRow(y, heights.data());
      renderer.StoreAlbedoRow(y, bgr.data());
    }
  }
  // Comes after the last row, because the coarse levels are made from the rows stored above.
  renderer.DeriveCoarseLevels();
  // Asks for the size the renderer already has, so one chosen before the call is kept. A failure
  // here marks the test as failed and returns without throwing, unlike the failed allocation
  // above; ASSERT_TRUE also requires this function to return void.
  ASSERT_TRUE(renderer.SetFrameSize(renderer.geometry.pageWidth, renderer.geometry.height));
}

void WriteTerrainPictures(const std::filesystem::path& folder, int32_t width, int32_t height, const HeightAt& heightAt,
                          const ColourAt& colourAt) {
  // Uncompressed TGA, rows bottom first: image type 3 or 2, the size, the depth, descriptor 0.
  const auto header = [&](uint8_t type, uint8_t depth) {
    // The sides are 16-bit numbers, low byte first: 512 is written as 0, 2. A side above 65535
    // does not fit.
    return std::vector<uint8_t>{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), depth, 0};
  };
  std::vector<uint8_t> heights = header(3, 8);
  std::vector<uint8_t> colours = header(2, 24);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t c = colourAt(x, y);
      heights.push_back(heightAt(x, y));
      // A TGA pixel is stored blue, green, red. Row y = 0 goes in first and so becomes the bottom
      // row.
      colours.insert(colours.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)});
    }
  }
  // The pairs hold pointers because the elements of an initializer list are copied, and the whole
  // pictures would be copied with them.
  for (const auto& [name, bytes] : {std::pair{"height.tga", &heights}, std::pair{"albedo.tga", &colours}}) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // Catches a file that did not open as well, since writing to a failed stream leaves it failed.
    if (!out) throw std::runtime_error(std::string("cannot write ") + name);
  }
}

HeightAt RollingHeight(int32_t width, int32_t height) {
  // One full turn across the map. The waves below use whole multiples of it, so they meet
  // themselves at the map's edges.
  const double kx = 2.0 * std::numbers::pi / width;
  const double ky = 2.0 * std::numbers::pi / height;
  return [=](int32_t x, int32_t y) {
    const double v = 70.0 + 45.0 * std::sin(3 * kx * x) * std::cos(2 * ky * y) + 30.0 * std::sin(5 * kx * x + 7 * ky * y) +
                     12.0 * std::cos(17 * kx * x - 11 * ky * y);
    // The sum lies between 70 - 87 = -17 and 70 + 87 = 157, so the lower bound really cuts,
    // leaving flat ground at 0. Converting a negative double to uint8_t would be undefined.
    return static_cast<uint8_t>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v));
  };
}

ColourAt RollingColour(int32_t width, int32_t height) {
  const HeightAt heightAt = RollingHeight(width, height);
  return [=](int32_t x, int32_t y) {
    const uint32_t h = heightAt(x, y);
    // Red and green wrap within their byte: height 100 at x = 10 gives 310, kept as 54. Blue runs
    // from 40 to 103 and needs no mask.
    const uint32_t r = (h * 3 + static_cast<uint32_t>(x)) & 0xFF;
    const uint32_t g = (255 - h + static_cast<uint32_t>(y) / 2) & 0xFF;
    const uint32_t b = ((x ^ y) & 0x3F) + 40;
    return (r << 16) | (g << 8) | b;
  };
}

void BuildRollingTerrain(terrain::TerrainRenderer& renderer, int32_t width, int32_t height, HeightBits bits) {
  BuildTerrain(renderer, width, height, RollingHeight(width, height), RollingColour(width, height), bits);
}

namespace {

uint32_t Hash(int32_t x, int32_t y) {
  // Unsigned arithmetic wraps by definition, so the result is the same on every run. Two different
  // multipliers make (x, y) and (y, x) hash differently in general.
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
  // The shifts bring high bits down, since the callers use a remainder or the low 24 bits.
  h ^= h >> 15;
  h *= 0xC2B2AE3Du;
  return h ^ (h >> 13);
}

}  // namespace

// Colours take the hash with x and y swapped, so they do not follow the heights, except on the
// diagonal x = y, where both come from the same hash.
void BuildRoughTerrain(terrain::TerrainRenderer& renderer, int32_t width, int32_t height, HeightBits bits) {
  BuildTerrain(
      renderer, width, height, [](int32_t x, int32_t y) { return static_cast<uint8_t>(Hash(x, y) % 160); },
      [](int32_t x, int32_t y) { return Hash(y, x) & 0xFFFFFF; }, bits);
}

// A single tile is enough, as the map repeats in both directions under a camera anywhere.
void BuildFlatTerrain(terrain::TerrainRenderer& renderer, uint8_t height, uint32_t colour) {
  BuildTerrain(renderer, terrain::kTileSize, terrain::kTileSize, [=](int32_t, int32_t) { return height; },
               [=](int32_t, int32_t) { return colour; });
}

}  // namespace frame_test
