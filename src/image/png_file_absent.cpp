// png_file_absent.cpp -- the PNG writer of a build without libpng: Debian has none for mingw.
#include "image/png_file.h"

namespace image {

const bool kCanWritePng = false;

bool WritePng(std::FILE* /*file*/, const std::vector<uint8_t>& /*rgb*/, int32_t /*width*/, int32_t /*height*/) {
  return false;
}

}  // namespace image
