// terrain_window.h -- the second pass of an import: a window of the terrain's rows made from the
// working heights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colour_picture.h"
#include "dataset.h"
#include "generator/map_images.h"
#include "height_mapping.h"
#include "import_options.h"
#include "target_grid.h"
#include "void_fill.h"
#include "working_file.h"

namespace importer {

// What the first pass left and chose, for the windows to work from.
struct WindowSources {
  const TargetGrid& grid;  // the working grid
  int32_t width;           // the terrain's
  int32_t height;
  WrapMode wrap;
  bool sixteenBits;
  bool noDataIsSea;
  float seaLevel;
  const HeightScale& scale;        // the heights stored
  const HeightScale& colourScale;  // the heights the colours by relief follow
  const WorkingFile& working;
  const VoidFill& voids;
  const ColourPicture* colour;  // null: colours by relief
};

class TerrainWindows {
 public:
  explicit TerrainWindows(const WindowSources& sources, int32_t rows) : s_(sources), rows_(rows) {}

  int32_t Count() const { return (s_.height + rows_ - 1) / rows_; }

  // Window `i` from the top as a band of the map: the working rows it needs read, filled, wrapped
  // and mixed into its rows (and one more on each side, for the shading), then its heights and
  // colours (`colourFiles`: the thread's own datasets of the picture). Adds the points whose land
  // was held at the top height to `clipped`.
  bool Make(int32_t i, const std::vector<Dataset>& colourFiles, generator::MapBand& band, uint64_t& clipped,
            std::string& error) const;

 private:
  struct WorkingRows;
  // The working rows [first, first + count), filled and wrapped to the terrain's width.
  bool Read(const std::vector<Dataset>& colourFiles, int32_t first, int32_t count, WorkingRows& rows,
            std::string& error) const;

  const WindowSources& s_;
  int32_t rows_;
};

}  // namespace importer
