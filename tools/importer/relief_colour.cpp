// relief_colour.cpp -- GDALDEMProcessing's color-relief and hillshade on an in-memory copy.
#include "relief_colour.h"

#include <cpl_vsi.h>
#include <gdal_utils.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "dataset.h"
#include "gdal_arguments.h"
#include "generator/lighting.h"
#include "resample.h"
#include "terrain/view_constants.h"

namespace importer {

namespace {

// Viewer height, then red, green, blue; GDAL interpolates between the entries.
constexpr char kColourTable[] =
    "0 12 38 72\n"
    "6 40 112 118\n"
    "7 206 190 142\n"
    "9 190 178 128\n"
    "13 128 138 68\n"
    "60 88 128 52\n"
    "100 44 80 38\n"
    "140 40 70 36\n"
    "175 118 108 98\n"
    "205 92 86 80\n"
    "220 236 240 246\n"
    "255 250 250 255\n";

// A copy in GDAL's memory, one map unit per point, north up, so that slopes are those the viewer
// draws.
Dataset InMemory(const Heights& heights) {
  Dataset copy(GDALCreate(GDALGetDriverByName("MEM"), "", heights.width, heights.height, 1, GDT_Float32, nullptr));
  if (!copy) return copy;
  double gt[6] = {0.0, 1.0, 0.0, static_cast<double>(heights.height), 0.0, -1.0};
  GDALSetGeoTransform(copy.get(), gt);
  if (GDALRasterIO(GDALGetRasterBand(copy.get(), 1), GF_Write, 0, 0, heights.width, heights.height,
                   const_cast<float*>(heights.values.data()), heights.width, heights.height, GDT_Float32, 0,
                   0) != CE_None) {
    copy.reset();
  }
  return copy;
}

// The heights with a one-point border of columns: copied from the opposite edge when wrapped,
// repeated otherwise. The rows above and below are the caller's.
Dataset BorderedCopy(const Heights& shading, bool wrapped) {
  const int32_t w = shading.width;
  const int32_t h = shading.height;
  Heights bordered(w + 2, h, 1);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = -1; x <= w; ++x) {
      const int32_t sx = wrapped ? (x + w) % w : std::clamp(x, 0, w - 1);
      *bordered.At(x + 1, y) = *shading.At(sx, y);
    }
  }
  return InMemory(bordered);
}

Dataset Process(GDALDatasetH source, const char* mode, const char* colourFile, const std::vector<std::string>& extra,
                std::string& error) {
  GdalArguments args;
  args.Add("-of").Add("MEM");
  for (const std::string& a : extra) args.Add(a);
  GDALDEMProcessingOptions* options = GDALDEMProcessingOptionsNew(args.List(), nullptr);
  CPLErrorReset();
  Dataset result(GDALDEMProcessing("", source, mode, colourFile, options, nullptr));
  GDALDEMProcessingOptionsFree(options);
  if (!result) error = std::string(mode) + ": " + GdalReason("failed");
  return result;
}

}  // namespace

bool ReliefColours(const Heights& shading, const Heights& tableHeights, bool wrapped, Colours& colours,
                   std::string& error) {
  const Dataset heights = BorderedCopy(shading, wrapped);
  const Dataset table = InMemory(tableHeights);
  if (!heights || !table) {
    error = GdalReason("cannot hold the heights in memory");
    return false;
  }
  // GDAL's azimuth is the compass direction the light comes from, clockwise from north (+y).
  const double sunX = std::cos(double{terrain::kSunHeading});
  const double sunY = std::sin(double{terrain::kSunHeading});
  const double azimuth = std::fmod(std::atan2(sunX, sunY) * 180.0 / M_PI + 360.0, 360.0);
  const double altitude = double{generator::kSunElevation} * 180.0 / M_PI;
  const Dataset shade =
      Process(heights.get(), "hillshade", nullptr,
              {"-az", std::to_string(azimuth), "-alt", std::to_string(altitude), "-compute_edges"}, error);

  // A name of this thread's own: the threads colour their rows at once.
  const std::string name = "/vsimem/flyover-import/relief-colours-" +
                           std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".txt";
  VSIFCloseL(VSIFileFromMemBuffer(name.c_str(), reinterpret_cast<GByte*>(const_cast<char*>(kColourTable)),
                                  sizeof kColourTable - 1, FALSE));
  const Dataset relief = shade ? Process(table.get(), "color-relief", name.c_str(), {}, error) : Dataset();
  VSIUnlink(name.c_str());
  if (!relief) return false;

  const Colours lit = ReadByteBands(shade.get());
  const Colours base = ReadByteBands(relief.get());
  if (lit.values.empty() || base.values.empty()) {
    error = GdalReason("cannot read the shaded relief");
    return false;
  }
  const float flat = generator::kAmbient + generator::kDiffuse * std::sin(generator::kSunElevation);
  colours = Colours(tableHeights.width, tableHeights.height, 3);
  for (int32_t y = 0; y < colours.height; ++y) {
    for (int32_t x = 0; x < colours.width; ++x) {
      const float factor = (generator::kAmbient + generator::kDiffuse * *lit.At(x + 1, y + 1) / 255.0f) / flat;
      const uint8_t* from = base.At(x, y);
      uint8_t* to = colours.At(x, y);
      for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>(std::min(255.0f, std::round(from[c] * factor)));
    }
  }
  return true;
}

}  // namespace importer
