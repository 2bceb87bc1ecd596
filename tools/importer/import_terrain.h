// import_terrain.h -- from an elevation file (and a picture) to the two map images.
#pragma once

#include <string>

#include "generator/map_images.h"
#include "height_mapping.h"
#include "import_options.h"
#include "progress_bar.h"
#include "target_grid.h"

namespace importer {

// What the import chose, for the summary it prints.
struct ImportSummary {
  TargetGrid grid;  // the ground read, before the edges were made to meet
  HeightScale scale;
  double exaggeration = 0.0;  // map step over metres per height step; 0 when the map step is unknown
};

// Reads, resamples, fills, wraps, maps heights and colours. StartGdal() must have run. On
// failure `error` names the file and says what is wrong.
bool ImportTerrain(const ImportOptions& options, ProgressBar& progress, generator::MapImages& images,
                   ImportSummary& summary, std::string& error);

}  // namespace importer
