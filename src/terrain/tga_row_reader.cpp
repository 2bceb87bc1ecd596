// tga_row_reader.cpp -- header checks in a fixed order, the size check, and rows in map order.
#include "terrain/tga_row_reader.h"

#include <algorithm>

#include "terrain/map_side.h"

namespace terrain {

namespace {

std::string Describe(const char* name, const std::string& what) { return std::string(name) + ": " + what; }

// Returns the first mismatch found, without the file name, which Open puts in front, or "" when
// the header fits. Type comes before size and size before depth, so a file wrong in several ways
// reports only the earliest.
std::string CheckHeader(const TgaHeader& h, const TgaRequirement& req) {
  if (h.imageType != req.imageType) {
    return "image type " + std::to_string(h.imageType) + ", expected " + std::to_string(req.imageType);
  }
  std::string problem = CheckMapSide("width", h.width, req.width, req.sizeSource);
  if (problem.empty()) problem = CheckMapSide("height", h.height, req.height, req.sizeSource);
  if (!problem.empty()) return problem;
  if (h.pixelDepth != req.pixelDepth) {
    return "pixel depth " + std::to_string(h.pixelDepth) + ", expected " + std::to_string(req.pixelDepth);
  }
  return "";
}

// Reverses the order of the pixels in a row, keeping each pixel's bytes in order.
void ReversePixels(uint8_t* row, int32_t width, int32_t bytesPerPixel) {
  if (bytesPerPixel == 1) {
    std::reverse(row, row + width);
    return;
  }
  // Swaps whole pixels from both ends inward. At width 256 with 3 bytes a pixel, the first swap
  // trades bytes 0..2 for bytes 765..767.
  for (int32_t a = 0, b = width - 1; a < b; ++a, --b) {
    std::swap_ranges(row + a * bytesPerPixel, row + (a + 1) * bytesPerPixel, row + b * bytesPerPixel);
  }
}

}  // namespace

bool TgaRowReader::Open(const std::filesystem::path& directory, const TgaRequirement& req,
                        std::string& error) {
  name_ = req.name;
  std::string problem;
  if (!file_.Open(directory / req.name, problem)) {
    error = Describe(name_, problem);
    return false;
  }

  uint8_t bytes[kTgaHeaderBytes] = {};
  const std::size_t got = file_.ReadAt(0, bytes, kTgaHeaderBytes);
  if (got < kTgaHeaderBytes) {
    error = Describe(name_, "header cut short (" + std::to_string(got) + " of 18 bytes)");
    return false;
  }
  header_ = ParseTgaHeader(bytes);
  if (problem = CheckHeader(header_, req); !problem.empty()) {
    error = Describe(name_, problem);
    return false;
  }

  // CheckHeader has matched the file's depth to the required one, so this holds for the stored
  // pixels too: 24 bits give 3 bytes.
  bytesPerPixel_ = req.pixelDepth / 8;
  pixelOffset_ = PixelDataOffset(header_);
  // Widened before multiplying, since 65535 x 65535 x 3 does not fit in 32 bits.
  const uint64_t declared = uint64_t{header_.width} * header_.height * static_cast<uint64_t>(bytesPerPixel_);
  // The subtraction is unsigned, so a file ending before its pixels must count as 0 rather than
  // wrap to a huge size. Bytes beyond the declared pixels are accepted.
  const uint64_t present = file_.Size() > pixelOffset_ ? file_.Size() - pixelOffset_ : 0;
  if (present < declared) {
    error = Describe(name_, "pixel data cut short (" + std::to_string(present) + " of " +
                                std::to_string(declared) + " bytes)");
    return false;
  }
  return true;
}

// Needs a successful Open, mapRow in 0..Height() - 1 and room for RowBytes() bytes at `row`.
bool TgaRowReader::ReadMapRow(int32_t mapRow, uint8_t* row, std::string& error) {
  // Map row 0 is the picture's bottom row: in a top-first file 1024 rows high it is stored row
  // 1023.
  const int32_t storedRow = StoresTopToBottom(header_) ? header_.height - 1 - mapRow : mapRow;
  const std::size_t rowBytes = static_cast<std::size_t>(RowBytes());
  const uint64_t offset = pixelOffset_ + static_cast<uint64_t>(storedRow) * rowBytes;
  if (file_.ReadAt(offset, row, rowBytes) != rowBytes) {
    error = Describe(name_, "read failed at stored row " + std::to_string(storedRow));
    return false;
  }
  if (StoresRightToLeft(header_)) ReversePixels(row, header_.width, bytesPerPixel_);
  return true;
}

}  // namespace terrain
