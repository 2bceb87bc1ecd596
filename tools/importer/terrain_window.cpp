// terrain_window.cpp -- the working rows a window needs, its output rows mixed from them, and its
// heights and colours.
#include "terrain_window.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "relief_colour.h"
#include "wrap_tile.h"

namespace importer {

namespace {

// The output row `row` stands for at the edges: the repeat's other side when the edges meet,
// else the edge row itself.
int32_t RowAtEdge(int32_t row, int32_t side, bool wrapped) {
  if (row < 0) return wrapped ? side - 1 : 0;
  if (row >= side) return wrapped ? 0 : side - 1;
  return row;
}

}  // namespace

// Terrain-wide rows of the working grid: filled metres and, with a picture, colours.
struct TerrainWindows::WorkingRows {
  std::map<int32_t, std::vector<float>> metres;
  std::map<int32_t, std::vector<uint8_t>> colours;
};

bool TerrainWindows::Read(const std::vector<Dataset>& colourFiles, int32_t first, int32_t count, WorkingRows& out,
                          std::string& error) const {
  const int32_t w0 = s_.grid.width;
  int32_t readFirst = first;
  int32_t readCount = count;
  const bool fill = s_.voids.HasVoids(first, count);
  if (fill && !s_.noDataIsSea) s_.voids.ReadRange(first, count, readFirst, readCount);
  std::vector<float> raw(static_cast<std::size_t>(readCount) * w0);
  if (!s_.working.ReadRows(readFirst, readCount, raw.data(), error)) return false;
  if (fill && s_.noDataIsSea) {
    std::replace_if(raw.begin(), raw.end(), [](float v) { return std::isnan(v); }, s_.seaLevel);
  } else if (fill) {
    s_.voids.Fill(readFirst, readCount, raw.data(), first, count);
  }
  Colours picture;
  if (s_.colour != nullptr && !s_.colour->Rows(colourFiles, s_.grid, first, count, picture, error)) return false;
  for (int32_t r = first; r < first + count; ++r) {
    std::vector<float>& metres = out.metres[r];
    metres.resize(static_cast<std::size_t>(s_.width));
    WrapLine(raw.data() + static_cast<std::size_t>(r - readFirst) * w0, s_.width, 1, s_.wrap, metres.data());
    if (picture.values.empty()) continue;
    std::vector<uint8_t>& colours = out.colours[r];
    colours.resize(static_cast<std::size_t>(s_.width) * 3);
    WrapLine(picture.At(0, r - first), s_.width, 3, s_.wrap, colours.data());
  }
  return true;
}

bool TerrainWindows::Make(int32_t i, const std::vector<Dataset>& colourFiles, generator::MapBand& band,
                          uint64_t& clipped, std::string& error) const {
  const int32_t w = s_.width;
  const int32_t h = s_.height;
  const bool wrapped = s_.wrap != WrapMode::kNone;
  const int32_t top = i * rows_;
  const int32_t bottom = std::min(top + rows_, h);
  // The output rows of the window and one more on each side for the shading; the working rows
  // they come from, read as runs.
  std::vector<int32_t> outputRows;
  std::vector<int32_t> needed;
  for (int32_t o = top - 1; o <= bottom; ++o) {
    outputRows.push_back(RowAtEdge(o, h, wrapped));
    const LineSource line = SourceOfLine(outputRows.back(), h, s_.wrap);
    needed.push_back(line.own);
    if (line.weight < 1.0f) needed.push_back(line.far);
  }
  std::sort(needed.begin(), needed.end());
  needed.erase(std::unique(needed.begin(), needed.end()), needed.end());
  WorkingRows rows;
  for (std::size_t a = 0; a < needed.size();) {
    std::size_t b = a + 1;
    while (b < needed.size() && needed[b] == needed[b - 1] + 1) ++b;
    if (!Read(colourFiles, needed[a], static_cast<int32_t>(b - a), rows, error)) return false;
    a = b;
  }
  const int32_t count = bottom - top;
  Heights shading(w, count + 2, 1);
  Heights table(w, count, 1);
  Colours colours(w, count, 3);
  std::vector<float> metres(static_cast<std::size_t>(w));
  for (int32_t k = 0; k < count + 2; ++k) {
    const LineSource line = SourceOfLine(outputRows[static_cast<std::size_t>(k)], h, s_.wrap);
    MixLines(rows.metres[line.own].data(), rows.metres[line.far].data(), line.weight, w, metres.data());
    const bool core = k >= 1 && k <= count;
    for (int32_t x = 0; x < w; ++x) {
      *shading.At(x, k) = s_.scale.ViewerHeight(metres[x]);
      if (!core) continue;
      *table.At(x, k - 1) = s_.colourScale.ViewerHeight(metres[x]);
      clipped += s_.scale.Clips(metres[x]);
    }
    if (core && s_.colour != nullptr) {
      MixLines(rows.colours[line.own].data(), rows.colours[line.far].data(), line.weight, w * 3, colours.At(0, k - 1));
    }
  }
  if (s_.colour == nullptr && !ReliefColours(shading, table, wrapped, colours, error)) return false;
  // Map rows count from the bottom, the window's rows from the top.
  band.firstRow = h - bottom;
  band.rows = count;
  band.heights.resize(static_cast<std::size_t>(count) * w);
  band.bgr.resize(band.heights.size() * 3);
  for (int32_t k = 0; k < count; ++k) {
    const std::size_t to = static_cast<std::size_t>(count - 1 - k) * w;
    for (int32_t x = 0; x < w; ++x) {
      band.heights[to + x] = StoredHeight(*shading.At(x, k + 1), s_.sixteenBits);
      const uint8_t* rgb = colours.At(x, k);
      for (int c = 0; c < 3; ++c) band.bgr[3 * (to + x) + c] = rgb[2 - c];
    }
  }
  return true;
}

}  // namespace importer
