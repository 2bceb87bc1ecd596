// sample_dem.cpp -- importer-sample-dem [--tiles COLSxROWS] [--arc-seconds 1|3] DIR: writes SRTM
// tiles of made-up mountains and sea into DIR, for timing the importer and for the README's
// picture: by default DIR/N46E007.hgt, one full-resolution tile (3601 x 3601) with a void; with
// --tiles, that many tiles from N46E007 eastward and northward, which meet without a seam. The
// relief is the generator's landscape, so it does not repeat within the tiles.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/map_size.h"
#include "generator/file_calls.h"
#include "generator/generate_terrain.h"

namespace {

const command_line::Program kProgram = {
    "importer-sample-dem", "[--tiles COLSxROWS] [--arc-seconds 1|3] DIR",
    "Writes SRTM tiles (.hgt) of made-up mountains and sea into DIR, for timing flyover-import and\n"
    "for the README's picture: by default DIR/N46E007.hgt, one full-resolution tile with a void.\n"
    "\n"
    "Options:\n"
    "  --tiles CxR        C tiles eastward by R northward from N46E007, meeting without a seam, with\n"
    "                     no void (default 1x1)\n"
    "  --arc-seconds S    1: tiles of 3601 x 3601 points (default); 3: tiles of 1201 x 1201\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"};

constexpr double kMetresPerUnit = 18.0;
constexpr int16_t kVoid = -32768;

// SRTM's name of the tile whose south-west corner is (lat, lon).
std::string TileName(int lat, int lon) {
  char name[32];
  std::snprintf(name, sizeof name, "%c%02d%c%03d.hgt", lat >= 0 ? 'N' : 'S', std::abs(lat), lon >= 0 ? 'E' : 'W',
                std::abs(lon));
  return name;
}

int32_t RoundUp256(int32_t v) { return (v + 255) / 256 * 256; }

}  // namespace

int main(int argc, char** argv) {
  int32_t columns = 1;
  int32_t rows = 1;
  int32_t side = 3601;
  bool tilesGiven = false;
  const command_line::Option table[] = {
      {"tiles", true,
       [&](const char* v, std::string& error) {
         const std::string_view text(v);
         const std::size_t x = text.find('x');
         tilesGiven = true;
         if (x != std::string_view::npos && command_line::ParseNumber(text.substr(0, x), columns) &&
             command_line::ParseNumber(text.substr(x + 1), rows) && columns >= 1 && rows >= 1 && columns <= 60 &&
             rows <= 60) {
           return true;
         }
         error = "--tiles '" + std::string(text) + "' is not COLSxROWS, each from 1 to 60";
         return false;
       }},
      {"arc-seconds", true,
       [&](const char* v, std::string& error) {
         const std::string_view s(v);
         side = s == "3" ? 1201 : 3601;
         if (s == "1" || s == "3") return true;
         error = "--arc-seconds '" + std::string(s) + "' is not 1 or 3";
         return false;
       }},
  };
  command_line::Parsed parsed = command_line::Parse(argc, argv, table, 1);
  if (parsed.outcome == command_line::Outcome::kRun && parsed.operands.empty()) {
    parsed.outcome = command_line::Outcome::kError;
    parsed.error = "no DIR given";
  }
  if (parsed.outcome != command_line::Outcome::kRun) return command_line::Answer(kProgram, parsed);
  const std::filesystem::path dir = parsed.operands.front();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  // Tiles share their edge rows and columns, as SRTM's do.
  const int32_t step = side - 1;
  const int32_t width = columns * step + 1;
  const int32_t height = rows * step + 1;
  std::vector<int> files(static_cast<std::size_t>(columns) * rows, -1);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const std::filesystem::path path = dir / TileName(46 + rows - 1 - r, 7 + c);
      int& fd = files[static_cast<std::size_t>(r) * columns + c];
      fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0) {
        std::fprintf(stderr, "importer-sample-dem: cannot create %s\n", path.c_str());
        return 1;
      }
      std::printf("%s\n", path.c_str());
    }
  }
  // The landscape's rows from the top (north) down, to every tile each row falls in.
  const int32_t landWidth = RoundUp256(width);
  const int32_t landHeight = RoundUp256(height);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(side) * 2);
  bool written = true;
  generator::GenerateBands(landWidth, landHeight, 7, true, [&](generator::MapBand& band) {
    for (int32_t k = band.rows - 1; k >= 0 && written; --k) {
      const int32_t y = landHeight - 1 - (band.firstRow + k);  // from the north
      if (y >= height) continue;
      for (int32_t r = 0; r < rows; ++r) {
        const int32_t inTile = y - r * step;
        if (inTile < 0 || inTile >= side) continue;
        for (int32_t c = 0; c < columns; ++c) {
          for (int32_t x = 0; x < side; ++x) {
            const uint16_t v = band.heights[static_cast<std::size_t>(k) * landWidth + c * step + x];
            const bool voidHere = !tilesGiven && std::abs(x - 2400) < 40 && std::abs(inTile - 1200) < 25;
            const int16_t metres = voidHere     ? kVoid
                                   : v < 7 * 32 ? 0
                                                : static_cast<int16_t>(std::lround((v / 32.0 - 6.0) * kMetresPerUnit));
            // SRTM stores big-endian.
            bytes[2 * x] = static_cast<uint8_t>(static_cast<uint16_t>(metres) >> 8);
            bytes[2 * x + 1] = static_cast<uint8_t>(metres & 0xFF);
          }
          written = generator::WriteAt(files[static_cast<std::size_t>(r) * columns + c],
                                       static_cast<int64_t>(inTile) * side * 2, bytes.data(), bytes.size());
        }
      }
    }
    return written;
  });
  for (int fd : files) written = close(fd) == 0 && written;
  if (!written) {
    std::fprintf(stderr, "importer-sample-dem: cannot write the tiles in %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
