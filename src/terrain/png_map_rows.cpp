// png_map_rows.cpp -- the header checks of a PNG map picture, in a fixed order, then its rows.
#include "terrain/png_map_rows.h"

#include "terrain/map_side.h"

namespace terrain {

namespace {

std::string Describe(const char* name, const std::string& what) { return std::string(name) + ": " + what; }

// Returns the first problem found, "" when there is none. The file length comes last, so the least
// size is worked out only from sides that CheckMapSide has already bounded.
std::string CheckHeader(const image::PngHeader& h, const PngRequirement& req, uint64_t fileBytes) {
  if (h.colourType != req.colourType) {
    return "colour type " + image::PngColourTypeName(h.colourType) + ", expected " +
           image::PngColourTypeName(req.colourType);
  }
  // Depths below 8 are refused for both pictures, which keeps the division by 8 in BytesPerPixel
  // exact.
  if (h.bitDepth != 8 && !(req.sixteenBits && h.bitDepth == 16)) {
    return "bit depth " + std::to_string(h.bitDepth) + ", expected 8" + (req.sixteenBits ? " or 16" : "");
  }
  std::string problem = CheckMapSide("width", h.width, req.width, req.sizeSource);
  if (problem.empty()) problem = CheckMapSide("height", h.height, req.height, req.sizeSource);
  if (!problem.empty()) return problem;
  if (h.interlaced) return "interlaced (Adam7), which the map does not take: save it without interlacing";
  if (const uint64_t least = image::PngSmallestFileBytes(h); fileBytes < least) {
    return std::to_string(fileBytes) + " bytes cannot hold a " + std::to_string(h.width) + " x " +
           std::to_string(h.height) + " picture (at least " + std::to_string(least) + ")";
  }
  return "";
}

}  // namespace

bool PngMapRows::Open(const std::filesystem::path& directory, const PngRequirement& req, std::string& error) {
  // Only the pointer is kept, so the name must outlive this object; the loader passes string
  // literals.
  name_ = req.name;
  std::string problem;
  uint8_t bytes[image::kPngHeaderBytes] = {};
  // The chain stops at the first step that fails, with that step's text in `problem`. Its order
  // matters: the header is parsed from the bytes just read, and the row reader is opened only on a
  // header that CheckHeader has accepted.
  const bool opened = file_.Open(directory / req.name, problem) &&
                      image::ParsePngHeader(bytes, file_.ReadAt(0, bytes, sizeof bytes), header_, problem) &&
                      (problem = CheckHeader(header_, req, file_.Size())).empty() &&
                      reader_.Open(file_, header_, problem);
  if (!opened) error = Describe(name_, problem);
  return opened;
}

int32_t PngMapRows::BytesPerPixel() const {
  // 8-bit RGB gives 3 * 1 = 3 and 16-bit grey gives 1 * 2 = 2, the value by which the loader
  // recognises fine heights.
  return (header_.colourType == image::kPngRgb ? 3 : 1) * (header_.bitDepth / 8);
}

bool PngMapRows::ReadMapRow(int32_t mapRow, uint8_t* row, std::string& error) {
  // With a height of 512, map row 511 is stored row 0 and map row 0 is stored row 511.
  const int32_t storedRow = Height() - 1 - mapRow;
  std::string problem;
  // rowsRead_ is the number of the next row in the stream, the only one that can be decoded now.
  if (storedRow != rowsRead_) {
    problem = "row " + std::to_string(storedRow) + " asked for out of order";
  } else if (!reader_.ReadRow(row, problem)) {
    problem += " in row " + std::to_string(storedRow) + " from the top";
  } else if (++rowsRead_ == Height() && !reader_.Finish(problem)) {
    // The count reaches Height() with map row 0, so whatever Finish reports fails the read of that
    // last row.
    problem += " after the last row";
  }
  if (!problem.empty()) {
    error = Describe(name_, problem);
    return false;
  }
  return true;
}

}  // namespace terrain
