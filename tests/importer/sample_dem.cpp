// sample_dem.cpp -- importer-sample-dem DIR: writes DIR/N46E007.hgt, a full-resolution SRTM tile
// (3601 x 3601) of made-up mountains and sea with one void, for timing the importer and for the
// README's picture. The relief is a crop of the generator's landscape, so it does not repeat.
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "command_line/command_line.h"
#include "generator/fractal_noise.h"
#include "generator/height_field.h"

namespace {

const command_line::Program kProgram = {
    "importer-sample-dem", "DIR",
    "Writes DIR/N46E007.hgt, a full-resolution SRTM tile (3601 x 3601) of made-up mountains and sea\n"
    "with one void, for timing flyover-import and for the README's picture.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"};

}  // namespace

int main(int argc, char** argv) {
  command_line::Parsed parsed = command_line::Parse(argc, argv, {}, 1);
  if (parsed.outcome == command_line::Outcome::kRun && parsed.operands.empty()) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = "no DIR given";
  }
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(kProgram, parsed);
  const std::filesystem::path dir = parsed.operands.front();
  constexpr int32_t kSide = 3601;
  constexpr int32_t kSource = 4096;
  constexpr double kMetresPerUnit = 18.0;
  const generator::HeightField field =
      generator::GenerateHeights(generator::FractalNoise(7, kSource, kSource), kSource, kSource);
  std::vector<int16_t> metres(static_cast<std::size_t>(kSide) * kSide);
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      const float e = field.At(x, y);
      const bool voidHere = std::abs(x - 2400) < 40 && std::abs(y - 1200) < 25;
      metres[static_cast<std::size_t>(y) * kSide + x] =
          voidHere ? int16_t{-32768}
                   : static_cast<int16_t>(e < generator::kWaterLevel ? 0 : std::lround((e - 6.0f) * kMetresPerUnit));
    }
  }
  GDALAllRegister();
  GDALDatasetH tile = GDALCreate(GDALGetDriverByName("MEM"), "", kSide, kSide, 1, GDT_Int16, nullptr);
  const double step = 1.0 / (kSide - 1);
  double gt[6] = {7.0 - 0.5 * step, step, 0.0, 47.0 + 0.5 * step, 0.0, -step};
  GDALSetGeoTransform(tile, gt);
  OGRSpatialReferenceH wgs84 = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(wgs84, 4326);
  GDALSetSpatialRef(tile, wgs84);
  OSRDestroySpatialReference(wgs84);
  GDALRasterBandH band = GDALGetRasterBand(tile, 1);
  GDALSetRasterNoDataValue(band, -32768);
  const std::filesystem::path path = dir / "N46E007.hgt";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  GDALDatasetH copy = nullptr;
  if (GDALRasterIO(band, GF_Write, 0, 0, kSide, kSide, metres.data(), kSide, kSide, GDT_Int16, 0, 0) == CE_None) {
    copy = GDALCreateCopy(GDALGetDriverByName("SRTMHGT"), path.c_str(), tile, FALSE, nullptr, nullptr, nullptr);
  }
  GDALClose(tile);
  if (copy == nullptr) {
    std::fprintf(stderr, "importer-sample-dem: cannot write %s\n", path.c_str());
    return 1;
  }
  GDALClose(copy);
  std::printf("%s\n", path.c_str());
  return 0;
}
