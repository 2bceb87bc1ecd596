// relief_colour.cpp -- GDALDEMProcessing's color-relief and hillshade on an in-memory copy.
#include "relief_colour.h"

#include <cpl_vsi.h>
#include <gdal_utils.h>

#include <algorithm>
#include <cmath>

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

// The heights with a one-point border: copied from the opposite edge when wrapped, repeated otherwise.
Dataset BorderedCopy(const Heights& viewer, bool wrapped) {
  const int32_t w = viewer.width;
  const int32_t h = viewer.height;
  Heights bordered(w + 2, h + 2, 1);
  for (int32_t y = -1; y <= h; ++y) {
    for (int32_t x = -1; x <= w; ++x) {
      const int32_t sx = wrapped ? (x + w) % w : std::clamp(x, 0, w - 1);
      const int32_t sy = wrapped ? (y + h) % h : std::clamp(y, 0, h - 1);
      *bordered.At(x + 1, y + 1) = *viewer.At(sx, sy);
    }
  }
  Dataset copy = MemoryDataset(w + 2, h + 2, 1, GDT_Float32);
  // One map unit per point, north up, so that slopes are those the viewer draws.
  double gt[6] = {0.0, 1.0, 0.0, static_cast<double>(h + 2), 0.0, -1.0};
  GDALSetGeoTransform(copy.get(), gt);
  if (GDALRasterIO(GDALGetRasterBand(copy.get(), 1), GF_Write, 0, 0, w + 2, h + 2, bordered.values.data(), w + 2, h + 2,
                   GDT_Float32, 0, 0) != CE_None) {
    copy.reset();
  }
  return copy;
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

bool ReliefColours(const Heights& viewer, bool wrapped, Colours& colours, std::string& error) {
  const Dataset heights = BorderedCopy(viewer, wrapped);
  if (!heights) {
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

  const char* const table = "/vsimem/flyover-import/relief-colours.txt";
  VSIFCloseL(VSIFileFromMemBuffer(table, reinterpret_cast<GByte*>(const_cast<char*>(kColourTable)),
                                  sizeof kColourTable - 1, FALSE));
  const Dataset relief = shade ? Process(heights.get(), "color-relief", table, {}, error) : Dataset();
  VSIUnlink(table);
  if (!relief) return false;

  const Colours lit = ReadByteBands(shade.get());
  const Colours base = ReadByteBands(relief.get());
  if (lit.values.empty() || base.values.empty()) {
    error = GdalReason("cannot read the shaded relief");
    return false;
  }
  const float flat = generator::kAmbient + generator::kDiffuse * std::sin(generator::kSunElevation);
  colours = Colours(viewer.width, viewer.height, 3);
  for (int32_t y = 0; y < viewer.height; ++y) {
    for (int32_t x = 0; x < viewer.width; ++x) {
      const float factor = (generator::kAmbient + generator::kDiffuse * *lit.At(x + 1, y + 1) / 255.0f) / flat;
      const uint8_t* from = base.At(x + 1, y + 1);
      uint8_t* to = colours.At(x, y);
      for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>(std::min(255.0f, std::round(from[c] * factor)));
    }
  }
  return true;
}

}  // namespace importer
