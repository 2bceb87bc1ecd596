// tga_fixture.cpp -- picture patterns, a small TGA writer with every layout option, grid readers.
#include "tga_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "terrain/tile_pyramid.h"

namespace loader_test {

// Supplies the loader tests with map files and reads back what a renderer made of them.
// HeightPicture and AlbedoPicture compute repeatable patterns, EncodeTga turns a picture into file
// bytes, and WriteBytes puts them into a folder that a TempDir owns. RunLoad then loads that
// folder and gathers what the load reported, after which SampleAt, AllGrids and AllFineHeights
// read the renderer's grids for comparison.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "flyover-loader-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so path_ can be taken from the string only
  // after it succeeds.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

Picture HeightPicture(int32_t width, int32_t height) {
  Picture p{width, height, 1, {}};
  p.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y) {
    // Values wrap modulo 256: at (300, 17), 2100 + 221 + 159 = 2480 is stored as 176.
    for (int32_t x = 0; x < width; ++x) p.pixels[y * width + x] = static_cast<uint8_t>(x * 7 + y * 13 + (x * y >> 5));
  }
  return p;
}

Picture AlbedoPicture(int32_t width, int32_t height) {
  Picture p{width, height, 3, {}};
  p.pixels.resize(static_cast<std::size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* bgr = p.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      // Each channel wraps modulo 256 too: (300, 17) gives blue 351 - 256 = 95, green 1518 - 1280
      // = 238 and red 287 - 256 = 31.
      bgr[0] = static_cast<uint8_t>(x + 3 * y);
      bgr[1] = static_cast<uint8_t>(5 * x + y + 1);
      bgr[2] = static_cast<uint8_t>(x ^ (y * 3));
    }
  }
  return p;
}

std::vector<uint8_t> EncodeTga(const Picture& picture, const TgaLayout& layout) {
  const auto lo = [](int32_t v) { return static_cast<uint8_t>(v & 0xff); };
  const auto hi = [](int32_t v) { return static_cast<uint8_t>((v >> 8) & 0xff); };
  // A type or depth set in the layout changes only the header; the pixels are still written with
  // the picture's own bytesPerPixel, so the two can be made to disagree.
  const uint8_t type = layout.imageType != 0 ? layout.imageType : (picture.bytesPerPixel == 1 ? 3 : 2);
  const uint8_t depth = layout.pixelDepth != 0 ? layout.pixelDepth : static_cast<uint8_t>(8 * picture.bytesPerPixel);
  const uint16_t mapLength = layout.colourMapLength;
  std::vector<uint8_t> out;
  out.reserve(18 + layout.id.size() + 3u * mapLength + picture.pixels.size());
  // The 18-byte header holds 16-bit numbers low byte first: a width of 512 is stored as 0, 2. The
  // ID length has one byte, so an ID can have at most 255 characters.
  out.insert(out.end(), {static_cast<uint8_t>(layout.id.size()), uint8_t{mapLength != 0}, type,
                              0, 0, lo(mapLength), hi(mapLength), static_cast<uint8_t>(mapLength != 0 ? 24 : 0),
                              0, 0, 0, 0,
                              lo(picture.width), hi(picture.width), lo(picture.height), hi(picture.height),
                              depth, layout.descriptor});
  out.insert(out.end(), layout.id.begin(), layout.id.end());
  // Colour-map entries that would be heights if they were not skipped.
  for (int i = 0; i < 3 * mapLength; ++i) out.push_back(static_cast<uint8_t>(0xA0 + i));
  const bool rightToLeft = (layout.descriptor & 0x10) != 0;
  const bool topToBottom = (layout.descriptor & 0x20) != 0;
  for (int32_t k = 0; k < picture.height; ++k) {
    // Pixels go out in stored order while x and y stay in map order: with the top-to-bottom bit
    // and 256 rows, k = 0 takes y = 255.
    const int32_t y = topToBottom ? picture.height - 1 - k : k;
    for (int32_t i = 0; i < picture.width; ++i) {
      const int32_t x = rightToLeft ? picture.width - 1 - i : i;
      const uint8_t* px = picture.At(x, y);
      out.insert(out.end(), px, px + picture.bytesPerPixel);
    }
  }
  return out;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteStandardPair(const std::filesystem::path& dir, int32_t width, int32_t height) {
  WriteBytes(dir / "height.tga", EncodeTga(HeightPicture(width, height)));
  WriteBytes(dir / "albedo.tga", EncodeTga(AlbedoPicture(width, height)));
}

// Replaces any statusSink already set, so a test that needs its own calls LoadTerrain directly.
// GoogleTest allows one stderr capture at a time, so this must not run inside another.
Load RunLoad(terrain::TerrainRenderer& r, const std::filesystem::path& dir) {
  Load load;
  r.statusSink = [&load](const char* text) { load.texts.emplace_back(text); };
  testing::internal::CaptureStderr();
  load.ok = r.LoadTerrain(dir);
  load.stderrText = testing::internal::GetCapturedStderr();
  return load;
}

terrain::Sample SampleAt(const terrain::TerrainRenderer& r, int32_t x, int32_t y) {
  // The mask finds the tile's corner and the low 8 bits the place inside it: (300, 200) is column
  // 44, row 200 of the tile at (256, 0).
  const terrain::Sample* grid = r.TileGrid(terrain::kLevelCount - 1, x & ~255, y & ~255);
  return grid[(y & 255) * terrain::GridSide(terrain::kLevelCount - 1) + (x & 255)];
}

namespace {

// The samples of every grid of every level, in level order and within a level in tile order.
template <typename Element, typename Grid>
std::vector<Element> EveryGrid(const terrain::TerrainRenderer& r, Grid grid) {
  std::vector<Element> all;
  for (int level = 0; level < terrain::kLevelCount; ++level) {
    const std::size_t count = static_cast<std::size_t>(terrain::GridSide(level)) * terrain::GridSide(level);
    for (int32_t t = 0; t < r.tilesX * r.tilesY; ++t) {
      // The callback turns a word grid's pointer into the array to copy, so words and fine heights
      // come out in the same order and match index by index.
      const Element* g = grid(r.levels[level][t]);
      all.insert(all.end(), g, g + count);
    }
  }
  return all;
}

}  // namespace

std::vector<terrain::Sample> AllGrids(const terrain::TerrainRenderer& r) {
  return EveryGrid<terrain::Sample>(r, [](const terrain::Sample* g) { return g; });
}

std::vector<uint16_t> AllFineHeights(const terrain::TerrainRenderer& r) {
  // Without a 16-bit plane there is nothing to look up, so two such loads compare equal as empty
  // lists.
  if (r.heightPlane == nullptr) return {};
  return EveryGrid<uint16_t>(r, [&r](const terrain::Sample* g) { return r.FineHeights(g); });
}

}  // namespace loader_test
