// import_terrain.cpp -- the stages of one import, in order.
#include "import_terrain.h"

#include "colour_picture.h"
#include "dataset.h"
#include "elevation.h"
#include "relief_colour.h"
#include "void_fill.h"
#include "wrap_tile.h"

namespace importer {

namespace {

// Map order is bottom row first; the rasters are top row first. Colours go blue, green, red.
generator::MapImages ToMapImages(const Heights& viewer, const Colours& colours) {
  generator::MapImages images{viewer.width, viewer.height, {}, {}};
  images.heights.resize(static_cast<std::size_t>(viewer.width) * viewer.height);
  images.bgr.resize(images.heights.size() * 3);
  for (int32_t y = 0; y < viewer.height; ++y) {
    const int32_t row = viewer.height - 1 - y;
    for (int32_t x = 0; x < viewer.width; ++x) {
      const std::size_t p = static_cast<std::size_t>(y) * viewer.width + x;
      images.heights[p] = HeightByte(*viewer.At(x, row));
      const uint8_t* rgb = colours.At(x, row);
      for (int c = 0; c < 3; ++c) images.bgr[3 * p + c] = rgb[2 - c];
    }
  }
  return images;
}

}  // namespace

bool ImportTerrain(const ImportOptions& options, ProgressBar& progress, generator::MapImages& images,
                   ImportSummary& summary, std::string& error) {
  const Dataset elevation = OpenRaster(options.elevation, error);
  if (!elevation) return false;
  const auto failed = [&] {
    error = options.elevation.string() + ": " + error;
    return false;
  };
  Ground ground;
  if (!DescribeGround(elevation.get(), ground, error)) return failed();
  const int32_t width = options.width > 0
                            ? options.width
                            : DefaultOutputSide((ground.maxX - ground.minX) / ground.dataCell, options.wrap);
  const int32_t height = options.height > 0
                             ? options.height
                             : DefaultOutputSide((ground.maxY - ground.minY) / ground.dataCell, options.wrap);
  summary.grid = PlanGrid(ground, WorkingSide(width, options.wrap), WorkingSide(height, options.wrap));

  Heights metres;
  if (!ReadElevation(elevation.get(), summary.grid, {&progress, 0.0, 0.5, "heights"}, metres, error) ||
      !FillVoids(metres, options.noDataIsSea, static_cast<float>(options.seaLevel), {&progress, 0.5, 0.7, "voids"},
                 error)) {
    return failed();
  }
  metres = WrapTile(metres, width, height, options.wrap);
  summary.scale =
      ChooseHeightScale(metres, static_cast<float>(options.seaLevel), static_cast<float>(options.exaggerate));
  const double cellMetres = summary.grid.CellMetres();
  summary.exaggeration = cellMetres > 0.0 ? cellMetres / summary.scale.metresPerStep : 0.0;
  const Heights viewer = ToViewerHeights(metres, summary.scale);

  Colours colours;
  progress.Show(0.7, "colours");
  if (!options.colour.empty()) {
    if (!ReadColourPicture(options.colour, elevation.get(), summary.grid, {&progress, 0.7, 0.95, "colours"}, colours,
                           error)) {
      return false;
    }
    colours = WrapTile(colours, width, height, options.wrap);
  } else if (!ReliefColours(viewer, options.wrap != WrapMode::kNone, colours, error)) {
    return failed();
  }
  progress.Show(0.95, "files");
  images = ToMapImages(viewer, colours);
  return true;
}

}  // namespace importer
