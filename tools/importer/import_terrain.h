// import_terrain.h -- from elevation files (and pictures) to a terrain's bands of rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "colour_picture.h"
#include "command_line/progress_bar.h"
#include "generator/map_images.h"
#include "height_mapping.h"
#include "import_options.h"
#include "sources.h"
#include "target_grid.h"

namespace importer {

// What the import chose and found, for the summary it prints.
struct ImportSummary {
  TargetGrid grid;  // the ground read, before the edges were made to meet
  std::string srsName;
  std::size_t files = 0;
  HeightScale scale;
  bool trueScale = false;     // the 16-bit map's true vertical scale, rather than the stretch
  double cellMetres = 0.0;    // metres on the ground of a map step; 0 when the data has no georeference
  double exaggeration = 0.0;  // map step over metres per height step; 0 when the map step is unknown
  double enlargement = 0.0;   // the data's cell over the map's: above 1 when the data is enlarged
  uint64_t clipped = 0;       // map points whose land was held at the top height
  uint64_t points = 0;
  std::string georeference;  // the side file's text; empty without georeference
};

class TerrainImport {
 public:
  // Finds and checks the files, chooses the projection, the area and the size. StartGdal() must
  // have run. On failure `error` names the file and says what is wrong.
  bool Plan(const ImportOptions& options, std::string& error);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Reads, resamples, fills, wraps, maps heights and colours, window by window of rows, keeping
  // the heights read in a working file in `options.out` between its two passes; hands `sink` the
  // terrain's bands from the map's top row down (heights as bytes of an 8-bit map, or as a 16-bit
  // map's values). Memory stays bounded whatever the size.
  bool Run(command_line::ProgressBar& progress,
           const std::function<bool(generator::MapBand& band, std::string& error)>& sink, std::string& error);

  const ImportSummary& Summary() const { return summary_; }

 private:
  ImportOptions options_;
  Sources elevation_;
  ColourPicture colour_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t threads_ = 1;
  ImportSummary summary_;
};

}  // namespace importer
