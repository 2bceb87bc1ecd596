// png_reader_absent.cpp -- the PNG reader of a build without a decoder: Debian has no libpng for
// mingw, and the Windows decoder is still to come.
#include "image/png_reader.h"

namespace image {

const bool kCanReadPng = false;

struct PngRowReader::Decoder {};

PngRowReader::PngRowReader() = default;
PngRowReader::~PngRowReader() = default;

bool PngRowReader::Open(const platform::ReadOnlyFile& /*file*/, const PngHeader& /*header*/, std::string& problem) {
  problem = "this build cannot decode PNG files: use a TGA file instead";
  return false;
}

bool PngRowReader::ReadRow(void* /*row*/, std::string& problem) {
  problem = "PNG files cannot be read by this build";
  return false;
}

bool PngRowReader::Finish(std::string& problem) {
  problem = "PNG files cannot be read by this build";
  return false;
}

}  // namespace image
